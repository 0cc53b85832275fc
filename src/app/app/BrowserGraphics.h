#pragma once

// How the preview's browser draws. By default in software, and the program never loads
// the OpenGL driver: on a desktop that driver took a third of the time the window needed
// to show, and on a display without OpenGL the browser crashed. Setting QT_QUICK_BACKEND
// to anything but "software" brings back drawing through OpenGL.
namespace BrowserGraphics {

// Before the application object is made.
void prepare();

} // namespace BrowserGraphics
