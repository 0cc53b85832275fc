/*
 * Turns a Settings value into named entries of a QSettings store and back. Reading goes through
 * one StoreReader whose first error sticks, and only a reading without error sets SettingsLoaded.
 * Both writers refuse to touch the store without that flag, so readSettings has to succeed before
 * anything can be saved. What gets written comes from storedValues, the one list that
 * writeSettings, writeChangedSettings and storesSame share. A new setting therefore needs an entry
 * there and a read under the same name in readSettings.
 */
#include "core/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QtEndian>

#include <limits>

namespace {

// Four qint32 fields of 4 bytes each; toBytes and fromBytes place them at offsets 0, 4, 8 and 12.
constexpr int BoundsSize = 16;

// The root of the drive a folder is on: "C:\Apps\Editor" gives "C:/" on Windows. A path without a
// drive letter, such as "/usr/bin", gives "/".
QString driveRoot(const QString &folder)
{
    const QString path = QDir::fromNativeSeparators(folder);
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter())
        return path.left(2) + QLatin1Char('/');
    return QStringLiteral("/");
}

} // namespace

// Reading any key of a section decodes all of that section's values, listing the groups or
// writing decodes every section's, and the decoder believes the lengths written in them,
// so a damaged file could ask for gigabytes. None of ours is stored that way: such a file
// is neither read nor written.
QStringList serialisedVariantKeys(const QSettings &store)
{
    QStringList keys;
    // Only a text file can be scanned. The native format counts as one except on Windows, where it
    // is the registry.
    if (store.format() != QSettings::IniFormat
#ifndef Q_OS_WIN
        && store.format() != QSettings::NativeFormat
#endif
    )
        return keys;
    // Scans the raw file because asking QSettings for the values would already decode them. A file
    // that cannot be opened, such as one not created yet, reports no keys.
    QFile file(store.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        const qsizetype eq = line.indexOf('=');
        // Splits at the first "=", and "eq > 0" skips lines without a key. The key is returned
        // without the section it stands in.
        if (eq > 0 && line.mid(eq + 1).trimmed().startsWith("@Variant("))
            keys << QString::fromLatin1(line.left(eq).trimmed());
    }
    return keys;
}

namespace {

// Reads typed values; the first value of the wrong type ends every later read.
class StoreReader
{
public:
    // Scans the file before the first read. A key found here sets the error at once, so every read
    // below returns before it touches the store.
    explicit StoreReader(QSettings &store) : m_store(store)
    {
        const QStringList variants = serialisedVariantKeys(store);
        if (!variants.isEmpty())
            fail(qPrintable(variants.constFirst()));
    }

    const QString &error() const { return m_error; }

    // A missing key counts as success and leaves out at the default the caller put there. Text is
    // accepted if it is a whole number: "96" gives 96, while "9.5" or an empty text is an error.
    bool readInt(const char *name, int &out)
    {
        if (!m_error.isEmpty())
            return false;
        const QVariant value = m_store.value(QLatin1String(name));
        if (!value.isValid())
            return true;
        bool ok = false;
        qlonglong number = 0;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            number = value.toLongLong(&ok);
            break;
        case QMetaType::QString:
            // A file-based store keeps numbers as text.
            number = value.toString().trimmed().toLongLong(&ok);
            break;
        default:
            break;
        }
        // A type that the switch does not list leaves ok false and ends here too. So does
        // 2147483648, one more than a qint32 holds, instead of being cut down by the cast.
        if (!ok || number < std::numeric_limits<qint32>::min()
            || number > std::numeric_limits<qint32>::max())
            return fail(name);
        out = int(number);
        return true;
    }

    // Keeps "not stored" apart from a stored 0: without the key, out stays without a value and the
    // window chooses its own placement.
    bool readInt(const char *name, std::optional<int> &out)
    {
        // Reads into a local, so that a failed read does not give out a value.
        int value = out.value_or(0);
        if (!m_error.isEmpty())
            return false;
        if (!m_store.contains(QLatin1String(name)))
            return true;
        if (!readInt(name, value))
            return false;
        out = value;
        return true;
    }

    // Stored as a number, where anything but 0 means true. Starting from the present value of out
    // makes a missing key keep the default.
    bool readBool(const char *name, bool &out)
    {
        int value = out ? 1 : 0;
        if (!readInt(name, value))
            return false;
        out = value != 0;
        return true;
    }

    bool readText(const char *name, QString &out)
    {
        if (!m_error.isEmpty())
            return false;
        const QVariant value = m_store.value(QLatin1String(name));
        if (!value.isValid())
            return true;
        if (value.typeId() != QMetaType::QString)
            return fail(name);
        out = value.toString();
        return true;
    }

    bool readBounds(const char *name, ValidationBounds &out)
    {
        if (!m_error.isEmpty())
            return false;
        const QVariant value = m_store.value(QLatin1String(name));
        if (!value.isValid())
            return true;
        // A block that is too long is refused like a wrong type; a shorter one is accepted and
        // completed by fromBytes from the values already in out.
        if (value.typeId() != QMetaType::QByteArray || value.toByteArray().size() > BoundsSize)
            return fail(name);
        out = ValidationBounds::fromBytes(value.toByteArray(), out);
        return true;
    }

private:
    // Returns false so that a reader can end with "return fail(name)", which also breaks the &&
    // chain in readSettings.
    bool fail(const char *name)
    {
        m_error = QStringLiteral("Invalid data type for '%1'").arg(QLatin1String(name));
        return false;
    }

    QSettings &m_store;
    QString m_error;
};

} // namespace

// The byte order is fixed, so the stored block reads the same on every platform. A left of -500
// becomes the bytes 0C FE FF FF.
QByteArray ValidationBounds::toBytes() const
{
    QByteArray bytes(BoundsSize, '\0');
    qToLittleEndian<qint32>(left, bytes.data());
    qToLittleEndian<qint32>(top, bytes.data() + 4);
    qToLittleEndian<qint32>(width, bytes.data() + 8);
    qToLittleEndian<qint32>(height, bytes.data() + 12);
    return bytes;
}

ValidationBounds ValidationBounds::fromBytes(const QByteArray &bytes, const ValidationBounds &before)
{
    // A shorter block overwrites only the first bytes, as a fixed-size read into the record does.
    QByteArray block = before.toBytes();
    // With 4 bytes only left is replaced, and top, width and height come from before; with none
    // the result equals before. The limit keeps the copy inside the 16-byte block.
    const qsizetype n = qMin<qsizetype>(bytes.size(), BoundsSize);
    std::copy(bytes.constBegin(), bytes.constBegin() + n, block.begin());
    ValidationBounds bounds;
    bounds.left = qFromLittleEndian<qint32>(block.constData());
    bounds.top = qFromLittleEndian<qint32>(block.constData() + 4);
    bounds.width = qFromLittleEndian<qint32>(block.constData() + 8);
    bounds.height = qFromLittleEndian<qint32>(block.constData() + 12);
    return bounds;
}

Settings Settings::defaults(const QString &programFolder)
{
    Settings settings;
    settings.DialogPath = driveRoot(programFolder);
    settings.TemplateFileName = QDir(programFolder).filePath(QStringLiteral("Default.css"));
    // An installed program keeps its data apart from the binary, as Linux desktops expect.
    const QString installed =
        QDir::cleanPath(programFolder + QStringLiteral("/../share/ostrand-velmara/Default.css"));
    // The template beside the program wins. For "/usr/bin" the second choice lies under
    // "/usr/share". If neither file exists, the path beside the program stays, although nothing is
    // there.
    if (!QFileInfo::exists(settings.TemplateFileName) && QFileInfo::exists(installed))
        settings.TemplateFileName = installed;
    return settings;
}

QString readSettings(QSettings &store, Settings &settings)
{
    settings.SettingsLoaded = false;
    // Read into locals because the stored layout counts only once it is known whether the user
    // chose it.
    bool asWritten = false;
    std::optional<int> layoutChosen;
    StoreReader r(store);
    // The && chain stops at the first failure, so this order decides which values are filled in
    // and which name the error reports.
    const bool complete = r.readInt("Top", settings.Top)
        && r.readInt("Left", settings.Left)
        && r.readInt("Width", settings.Width)
        && r.readInt("Height", settings.Height)
        && r.readBool("Max", settings.Max)
        && r.readText("DialogPath", settings.DialogPath)
        && r.readBool("History", settings.UseHistory)
        && r.readBool("CSSIgnore", settings.IgnoreEmptyRules)
        && r.readBool("CSSPreview", settings.ShowPreviewPane)
        && r.readInt("CSSPreviewHeight", settings.PreviewPaneHeight)
        && r.readBool("CSSMultiline", settings.MultilineLayout)
        && r.readText("DefaultCSS", settings.TemplateFileName)
        && r.readBool("RGBColors", settings.RgbColorNotation)
        && r.readInt("Split", settings.Split)
        && r.readBounds("EvalDlg", settings.ValidationWindowBounds)
        && r.readBool("XPSkin", settings.XPSkin)
        && r.readBool("AdvColors", settings.AdvancedColorDialog)
        && r.readBool("CSSAsWritten", asWritten)
        && r.readBool("CSSKeepComments", settings.KeepComments)
        && r.readBool("CSSOriginalRules", settings.OriginalValidationRules)
        && r.readInt("BaseFontSize", settings.BaseFontSize)
        && r.readInt("CSSLayoutChosen", layoutChosen)
        && r.readBool("KeepColorNotation", settings.KeepColorNotation);
    // A store from before the mark holds both layout values whether chosen or not: only a
    // layout other than single lines, the default then, shows that the user chose it.
    settings.LayoutChosen = layoutChosen ? *layoutChosen != 0 : asWritten || settings.MultilineLayout;
    // An old store with CSSMultiline 0 and CSSAsWritten 0 has no proof of a choice, so
    // AsWrittenLayout keeps its default of true. With CSSMultiline 1 the layout counts as chosen,
    // and AsWrittenLayout becomes the stored false.
    if (settings.LayoutChosen)
        settings.AsWrittenLayout = asWritten;
    settings.SettingsLoaded = complete;
    return r.error();
}

namespace {

// Every value writeSettings stores, in the fixed order.
QList<std::pair<QString, QVariant>> storedValues(const Settings &settings)
{
    QList<std::pair<QString, QVariant>> values;
    const auto add = [&](const char *name, const QVariant &value) {
        values.append({QLatin1String(name), value});
    };
    // Flags are stored as 0 or 1 because readInt, which readBool relies on, does not accept a bool
    // variant.
    const auto flag = [](bool value) { return QVariant(int(value ? 1 : 0)); };
    add("Max", flag(settings.Max));
    // While maximised the four placement values are left out of the list, so writers do not
    // overwrite the normal placement in the store. A value that was never set is left out as well.
    if (!settings.Max) {
        const std::pair<const char *, std::optional<int>> placement[] = {
            {"Left", settings.Left}, {"Top", settings.Top},
            {"Width", settings.Width}, {"Height", settings.Height}};
        for (const auto &[name, value] : placement) {
            if (value)
                add(name, *value);
        }
    }
    add("DialogPath", settings.DialogPath);
    add("History", flag(settings.UseHistory));
    add("CSSIgnore", flag(settings.IgnoreEmptyRules));
    add("CSSPreview", flag(settings.ShowPreviewPane));
    add("CSSPreviewHeight", settings.PreviewPaneHeight);
    add("CSSMultiline", flag(settings.MultilineLayout));
    add("DefaultCSS", settings.TemplateFileName);
    add("RGBColors", flag(settings.RgbColorNotation));
    add("Split", settings.Split);
    add("EvalDlg", settings.ValidationWindowBounds.toBytes());
    add("XPSkin", flag(settings.XPSkin));
    add("AdvColors", flag(settings.AdvancedColorDialog));
    add("CSSAsWritten", flag(settings.AsWrittenLayout));
    add("CSSKeepComments", flag(settings.KeepComments));
    add("CSSOriginalRules", flag(settings.OriginalValidationRules));
    add("BaseFontSize", settings.BaseFontSize);
    add("CSSLayoutChosen", flag(settings.LayoutChosen));
    add("KeepColorNotation", flag(settings.KeepColorNotation));
    return values;
}

} // namespace

// Compares just what would be written: SettingsLoaded plays no part, nor does the placement when
// both are maximised.
bool storesSame(const Settings &a, const Settings &b)
{
    return storedValues(a) == storedValues(b);
}

bool writeSettings(QSettings &store, const Settings &settings)
{
    if (!settings.SettingsLoaded)
        return false;
    for (const auto &[name, value] : storedValues(settings))
        store.setValue(name, value);
    return true;
}

bool writeChangedSettings(QSettings &store, const Settings &settings, const Settings &atStart)
{
    if (!settings.SettingsLoaded)
        return false;
    QHash<QString, QVariant> before;
    for (const auto &[name, value] : storedValues(atStart))
        before.insert(name, value);
    for (const auto &[name, value] : storedValues(settings)) {
        const auto old = before.constFind(name);
        // A name missing from atStart counts as changed here, as Left does when the window was
        // maximised then and is not now. This test also keeps old from being dereferenced below
        // when it is the end iterator.
        const bool changedHere = old == before.cend() || *old != value;
        // A value this process left alone is still written, unless another one stored
        // a value of its own meanwhile.
        const bool changedElsewhere = !changedHere && store.contains(name)
            && store.value(name).toString() != old->toString();
        if (!changedElsewhere)
            store.setValue(name, value);
    }
    return true;
}

QSettings openSettingsStore()
{
    // A QSettings cannot be copied or moved. Returning the temporary directly builds it in the
    // caller's object, which a named local would not allow.
    return QSettings(QLatin1String(SettingsOrganization), QLatin1String(SettingsApplication));
}
