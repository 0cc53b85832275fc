/*
 * Turns the stored Settings into the EditorOptions value that other code works with.
 * editorOptions() fills the fields and calls the smaller functions for layout, comments and colour
 * notation, so each of those choices is decided in one place. The result is a snapshot that does
 * not follow later changes to the settings.
 */
#include "core/settings/EditorOptions.h"

#include "core/settings/SettingsStore.h"

Layout chosenLayout(const Settings &settings)
{
    // As written wins over the rebuilt layouts: a user's formatting is part of what they
    // wrote, until they choose a layout of their own.
    if (settings.AsWrittenLayout)
        return Layout::AsWritten;
    // MultilineLayout counts only once AsWrittenLayout is off; with both set the result is
    // AsWritten.
    return settings.MultilineLayout ? Layout::MultiLine : Layout::SingleLine;
}

Comments chosenComments(const Settings &settings)
{
    return settings.KeepComments ? Comments::Keep : Comments::Drop;
}

ColorNotationRule chosenColorNotation(const Settings &settings)
{
    // The fallback is filled in under KeepEach too, so the Rgb or Hex choice is passed on either
    // way.
    return {settings.KeepColorNotation ? ColorNotationUse::KeepEach : ColorNotationUse::Setting,
            settings.RgbColorNotation ? FallbackNotation::Rgb : FallbackNotation::Hex};
}

EditorOptions editorOptions(const Settings &settings)
{
    EditorOptions options;
    options.save.layout = chosenLayout(settings);
    options.save.emptyRules = settings.IgnoreEmptyRules ? EmptyRules::Ignore : EmptyRules::Keep;
    options.save.comments = chosenComments(settings);
    options.colorNotation = chosenColorNotation(settings);
    options.advancedColorDialog = settings.AdvancedColorDialog;
    options.validationRules = settings.OriginalValidationRules ? ValidationRules::Original : ValidationRules::Today;
    options.useHistory = settings.UseHistory;
    options.baseFontSize = settings.BaseFontSize;
    options.templateFileName = settings.TemplateFileName;
    return options;
}
