#include "core/session/DocumentRecovery.h"

#include "core/sheet/DocumentSave.h"
#include "core/sheet/SourceText.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

namespace {

const QLatin1String RecoverySuffix(".recovery");
const QLatin1String LockSuffix(".lock");
const QLatin1String FormatName("velmara-recovery");

QString lockFileOf(const QString &recoveryFile)
{
    return recoveryFile.chopped(RecoverySuffix.size()) + LockSuffix;
}

QByteArray recoveryFileBytes(const QString &fileName, TextEncoding encoding, const QByteArray &sheetBytes)
{
    QJsonObject object;
    object.insert(QStringLiteral("format"), FormatName);
    object.insert(QStringLiteral("fileName"), fileName);
    object.insert(QStringLiteral("encoding"), int(encoding));
    object.insert(QStringLiteral("modified"), true);
    object.insert(QStringLiteral("sheet"), QString::fromUtf8(sheetBytes));
    return QJsonDocument(object).toJson();
}

} // namespace

// As written, so that a recovered sheet keeps the file's own layout and comments; the
// bytes a file may have after a character 0 were never read and stay out.
QByteArray recoverySheetBytes(const StyleSheet &sheet)
{
    QByteArray bytes = asWrittenFileBytes(sheet, TextEncoding::Utf8);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return bytes;
}

std::optional<RecoveredDocument> readRecoveryFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    if (object.value(QStringLiteral("format")).toString() != FormatName)
        return std::nullopt;
    RecoveredDocument recovered;
    recovered.path = path;
    recovered.fileName = object.value(QStringLiteral("fileName")).toString(StyleDocument::UntitledName);
    const int encoding = object.value(QStringLiteral("encoding")).toInt();
    // An unknown encoding falls back to the one a new sheet gets.
    recovered.encoding = encoding >= int(TextEncoding::Utf8) && encoding <= int(TextEncoding::Windows1252)
        ? TextEncoding(encoding)
        : TextEncoding::Utf8;
    recovered.modified = object.value(QStringLiteral("modified")).toBool(true);
    recovered.sheetBytes = object.value(QStringLiteral("sheet")).toString().toUtf8();
    return recovered;
}

void loadRecoveredDocument(StyleDocument &document, const RecoveredDocument &recovered)
{
    // The recovered text is the sheet's source from now on: saved as written, it stays as it was.
    document.replaceSheet(parseStyleSource(recovered.sheetBytes, -1, recovered.sheetBytes, TextEncoding::Utf8));
    document.setSourcePageFileName(QString());
    document.setSourcePageFolder(QString());
    document.setDocumentFileName(recovered.fileName.isEmpty() ? StyleDocument::UntitledName
                                                               : recovered.fileName);
    // The file on disk may have changed since; its time is taken over at the next look.
    document.setDocumentFileTime(QDateTime());
    document.setEncoding(recovered.encoding);
    if (document.ruleCount() > 0)
        document.setCurrentRule(0);
    document.SetModified(true);
}

QString DocumentRecovery::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

DocumentRecovery::DocumentRecovery(StyleDocument &document, const QString &folder, QObject *parent)
    : QObject(parent), m_document(document), m_folder(folder)
{
    QDir().mkpath(m_folder);
    const QString id = QStringLiteral("%1-%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    m_ownFile = QDir(m_folder).filePath(id + RecoverySuffix);
    m_lock = std::make_unique<QLockFile>(lockFileOf(m_ownFile));
    m_lock->setStaleLockTime(0);
    m_lock->tryLock(0);
    removeStaleLocks();

    // One writer at a time keeps the writes in the order of the changes.
    m_pool.setMaxThreadCount(1);
    m_timer.setSingleShot(true);
    m_timer.setInterval(WriteDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &DocumentRecovery::write);
    connect(&m_document, &StyleDocument::contentChanged, this, &DocumentRecovery::schedule);
    connect(&m_document, &StyleDocument::modifiedChanged, this, &DocumentRecovery::schedule);
    connect(&m_document, &StyleDocument::documentStateChanged, this, &DocumentRecovery::schedule);
}

DocumentRecovery::~DocumentRecovery()
{
    removeOwn();
}

void DocumentRecovery::schedule()
{
    if (!m_document.isModified()) {
        removeOwn();
        return;
    }
    // Not restarted by later changes: a steady stream of edits is still written in time.
    if (!m_timer.isActive())
        m_timer.start();
}

void DocumentRecovery::write()
{
    m_timer.stop();
    if (!m_document.isModified())
        return;
    // Copies share their data; the worker only reads them.
    const StyleSheet sheet = m_document.committedSheet();
    const QString fileName = m_document.documentFileName();
    const TextEncoding encoding = m_document.encoding();
    const QString target = m_ownFile;
    m_pool.start([this, sheet, fileName, encoding, target] {
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(recoveryFileBytes(fileName, encoding, recoverySheetBytes(sheet)));
        if (file.commit())
            QMetaObject::invokeMethod(this, [this, target] { emit written(target); }, Qt::QueuedConnection);
    });
}

void DocumentRecovery::flush()
{
    if (m_timer.isActive())
        write();
    m_pool.waitForDone();
}

void DocumentRecovery::removeOwn()
{
    m_timer.stop();
    m_pool.waitForDone();
    QFile::remove(m_ownFile);
}

QStringList DocumentRecovery::orphans() const
{
    QStringList found;
    QDir dir(m_folder);
    const QFileInfoList files =
        dir.entryInfoList({QLatin1Char('*') + RecoverySuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo &info : files) {
        const QString path = info.absoluteFilePath();
        if (path == QFileInfo(m_ownFile).absoluteFilePath())
            continue;
        // A lock that can be taken belonged to a process that no longer runs.
        QLockFile lock(lockFileOf(path));
        lock.setStaleLockTime(0);
        if (lock.tryLock(0)) {
            lock.unlock();
            found << path;
        }
    }
    return found;
}

void DocumentRecovery::removeStaleLocks()
{
    // Processes that ended without a clean exit and without unsaved work leave only a lock.
    const QDir dir(m_folder);
    const QStringList locks = dir.entryList({QLatin1Char('*') + LockSuffix}, QDir::Files);
    for (const QString &name : locks) {
        const QString path = dir.filePath(name);
        if (QFile::exists(path.chopped(LockSuffix.size()) + RecoverySuffix))
            continue;
        QLockFile lock(path);
        lock.setStaleLockTime(0);
        if (lock.tryLock(0))
            lock.unlock();
    }
}

void DocumentRecovery::discard(const QString &path)
{
    QFile::remove(path);
    QFile::remove(lockFileOf(path));
}
