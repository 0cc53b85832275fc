// The settings readers on any stored file: they read what they can and never fail
// otherwise; what the options write back reads as the same settings.
#include "FuzzSupport.h"

#include "core/commands/RecentFileList.h"
#include "core/preview/PreviewHistory.h"
#include "core/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Built on the first call and shared by the later ones; QTemporaryDir deletes the directory and
// whatever is left in it when the static is destroyed at normal exit.
const QTemporaryDir &folder()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmara-fuzz-XXXXXX"));
    return dir;
}

// A fresh name each time: the settings cache keeps files it has read.
QString nextName()
{
    static quint64 count = 0;
    return folder().filePath(QStringLiteral("s%1.conf").arg(++count));
}

// Compares field by field, so a setting added to Settings goes unchecked by the round trip until
// it is listed here too. SettingsLoaded is not compared.
bool same(const Settings &a, const Settings &b)
{
    return a.Top == b.Top && a.Left == b.Left && a.Width == b.Width && a.Height == b.Height
        && a.Max == b.Max && a.DialogPath == b.DialogPath && a.UseHistory == b.UseHistory
        && a.IgnoreEmptyRules == b.IgnoreEmptyRules && a.ShowPreviewPane == b.ShowPreviewPane
        && a.PreviewPaneHeight == b.PreviewPaneHeight && a.MultilineLayout == b.MultilineLayout
        && a.AsWrittenLayout == b.AsWrittenLayout && a.KeepComments == b.KeepComments
        && a.TemplateFileName == b.TemplateFileName && a.RgbColorNotation == b.RgbColorNotation
        && a.Split == b.Split && a.ValidationWindowBounds == b.ValidationWindowBounds
        && a.XPSkin == b.XPSkin && a.AdvancedColorDialog == b.AdvancedColorDialog
        && a.OriginalValidationRules == b.OriginalValidationRules && a.BaseFontSize == b.BaseFontSize
        && a.LayoutChosen == b.LayoutChosen && a.KeepColorNotation == b.KeepColorNotation;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    (void)ValidationBounds::fromBytes(bytes, ValidationBounds());

    const QString path = nextName();
    {
        // The block closes the file, and so flushes the bytes, before QSettings opens the same
        // path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    Settings settings = Settings::defaults(QStringLiteral("/opt/velmara"));
    {
        // All three readers share one store. It is destroyed before the file is removed, so its
        // closing sync cannot touch the path afterwards.
        QSettings store(path, QSettings::IniFormat);
        (void)readSettings(store, settings);
        RecentFileList files;
        files.load(store);
        PreviewHistory pages;
        pages.load(store);
    }
    QFile::remove(path);
    (void)chosenLayout(settings);
    (void)chosenComments(settings);
    // The round trip runs only for settings that count as loaded and have Max off; other input
    // ends here.
    if (!settings.SettingsLoaded || settings.Max)
        return 0;

    // Stored and read again, in a file of its own.
    const QString again = nextName();
    {
        QSettings store(again, QSettings::IniFormat);
        FUZZ_CHECK(writeSettings(store, settings), "loaded settings are stored", QString::fromUtf8(bytes));
    }
    Settings reread = Settings::defaults(QStringLiteral("/opt/velmara"));
    {
        // The writing store is already destroyed, which synced its values, before this one opens
        // the file.
        QSettings store(again, QSettings::IniFormat);
        // The first read's result is dropped because its file can hold any bytes; this file was
        // just filled by writeSettings, so the result must be empty.
        FUZZ_CHECK(readSettings(store, reread).isEmpty(), "stored settings read", QString::fromUtf8(bytes));
    }
    QFile::remove(again);
    FUZZ_CHECK(same(settings, reread), "stored settings read the same", QString::fromUtf8(bytes));
    return 0;
}
