#pragma once

#include <Qt>

// The editor's commands that a key pressed inside the preview still reaches.
enum class PreviewShortcut {
    None, // not the editor's: the browser gets the key
    RenameSelector,
    Options,
    New,
    Open,
    Save,
    Exit,
    Print,
    SaveAs,
    HelpTopics,
};

// Which command a key pressed in the preview stands for. Inside the preview Save As and
// Help Topics need Ctrl (Ctrl+F12, Ctrl+F1); F12 and F1 alone go to the browser.
PreviewShortcut Web1TranslateAccelerator(int key, Qt::KeyboardModifiers modifiers);

// Keys that take the keyboard focus out of the preview instead of into its page.
enum class PreviewFocusKey {
    None,     // the browser's (or a command's)
    Next,     // Tab, also with Ctrl: the window's next control
    Previous, // Shift+Tab, also with Ctrl: the window's previous control
    Back,     // Esc: the control the focus came from
    Pane,     // F6 and Shift+F6: the window's keys between its panes
};

PreviewFocusKey previewFocusKey(int key, Qt::KeyboardModifiers modifiers);
