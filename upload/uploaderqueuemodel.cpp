/*
 * Keeps the queued photos as a list model that mirrors their folders on disk and sends them one at
 * a time. Entries come from loadQueues or appendImageFileToQueue, and each of these arms a
 * single-shot timer. When the timer fires, onQueueStartTimerTimeOut takes the first Queued or
 * Retrying entry, checks its photo, marks it Uploading and hands it to the service controller. The
 * service answers through onTaviroServiceDataReceived or onTaviroServiceError: success removes the
 * entry and its folder, while attemptFailed either schedules a retry with a growing pause or marks
 * the entry Failed and moves on. m_uploading and m_currentTransactionId decide whether an incoming
 * answer or progress report still belongs to the running upload.
 */
#include "upload/uploaderqueuemodel.h"

#include "app/globalservices.h"
#include "app/usermanager.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"
#include "upload/queuefolder.h"
#include "upload/uploadlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// Set through setInstance and cleared by the destructor when it points at the model being
// destroyed, so getInstance does not return a dead model.
UploaderQueueModel *s_instance = nullptr;

// Worth trying again by themselves: no answer, a timeout, too many
// requests, a fault on the service's side.
bool isTransient(int status)
{
    // Status 0 means no answer came at all. For example, 503 or 429 gives true, while 404 or 400
    // gives false and leads to a permanent failure.
    return status == 0 || status == 408 || status == 429 || (status >= 500 && status < 600);
}

// These strings are what QML reads through UploadStateRole and getQueueState.
QString stateName(UploaderQueueModel::State state)
{
    switch (state) {
    case UploaderQueueModel::State::Queued:
        return QStringLiteral("queued");
    case UploaderQueueModel::State::Uploading:
        return QStringLiteral("uploading");
    case UploaderQueueModel::State::Retrying:
        return QStringLiteral("retrying");
    case UploaderQueueModel::State::Failed:
        return QStringLiteral("failed");
    }
    return QString();
}

} // namespace

UploaderQueueModel::UploaderQueueModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_startTimer(new QTimer(this))
{
    // Single shot: each arm schedules exactly one pass over the queue, and every pass that ends an
    // upload arms the timer again.
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(StartDelayMs);
    connect(m_startTimer, &QTimer::timeout, this, &UploaderQueueModel::onQueueStartTimerTimeOut);
    // The root exists before QueueFolder::create writes the first folder into it.
    QDir().mkpath(QueueFolder::root());
}

UploaderQueueModel::~UploaderQueueModel()
{
    m_startTimer->stop();
    if (s_instance == this)
        s_instance = nullptr;
}

UploaderQueueModel *UploaderQueueModel::getInstance()
{
    return s_instance;
}

void UploaderQueueModel::setInstance(UploaderQueueModel *instance)
{
    s_instance = instance;
}

int UploaderQueueModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no rows.
    return parent.isValid() ? 0 : m_entries.size();
}

QVariant UploaderQueueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return QVariant();
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case FolderCodeRole:
        return entry.info.folderCode;
    case UploadStateRole:
        return stateName(entry.state);
    case FailureReasonRole:
        return entry.reason;
    case BytesSentRole:
        return entry.bytesSent;
    case BytesTotalRole:
        return entry.bytesTotal;
    case ImageNameRole:
        return entry.info.imageName;
    default:
        // Qt's own display roles (all below 32) stay empty, as views expect;
        // any other role is 0.
        return role < 32 ? QVariant() : QVariant(0);
    }
}

QHash<int, QByteArray> UploaderQueueModel::roleNames() const
{
    return {
        {FolderCodeRole, "folder_code"},
        {UploadStateRole, "upload_state"},
        {FailureReasonRole, "failure_reason"},
        {BytesSentRole, "bytes_sent"},
        {BytesTotalRole, "bytes_total"},
        {ImageNameRole, "image_name"},
    };
}

// An active timer is left alone, so a retry pause started at 463 is not cut short to StartDelayMs
// by later arms.
void UploaderQueueModel::armStartTimer()
{
    if (!m_startTimer->isActive())
        m_startTimer->start(StartDelayMs);
}

// Returns -1 when nothing is in flight, for example after the running entry was removed.
int UploaderQueueModel::uploadingIndex() const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).state == State::Uploading)
            return i;
    }
    return -1;
}

// Takes the first entry in list order. The list follows listOldestFirst and later appends, so the
// oldest photo goes first; Failed entries are skipped and do not hold up the ones behind them.
int UploaderQueueModel::nextIndex() const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).state == State::Queued || m_entries.at(i).state == State::Retrying)
            return i;
    }
    return -1;
}

void UploaderQueueModel::loadQueues()
{
    // With no user logged in nothing is loaded and the timer is not armed.
    if (!UserManager::getInstance()->isLoggedIn())
        return;
    // Half-written folders are swept away before listing, so read never sees them.
    QueueFolder::removeLeftovers();
    beginResetModel();
    for (const QString &code : QueueFolder::listOldestFirst()) {
        // Codes already in the model are skipped, so calling this again after appends does not
        // duplicate rows.
        const bool listed = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                        [&code](const Entry &entry) { return entry.info.folderCode == code; });
        if (listed)
            continue;
        Entry entry;
        // An unreadable folder stays on disk but never becomes a row.
        if (!QueueFolder::read(code, &entry.info)) {
            qCDebug(lcUpload) << "not a complete queue entry, left on disk:" << code;
            continue;
        }
        // The failure saved by markFailed brings back the Failed state and its reason after a
        // restart.
        if (QueueFolder::failure(code, &entry.reason))
            entry.state = State::Failed;
        m_entries.append(entry);
    }
    endResetModel();
    if (GlobalServices *hub = GlobalServices::getInstance())
        hub->emitUploadingQueueChanged();
    armStartTimer();
}

int UploaderQueueModel::getQueueCount()
{
    return m_entries.size();
}

QString UploaderQueueModel::getQueueMiniImagePath(QString folderCode)
{
    return QStringLiteral("image://imageprovider/") + QStringLiteral(".TAVIRO/") + QStringLiteral("queues")
        + QLatin1Char('/') + folderCode + QStringLiteral("/mini.jpg");
}

QString UploaderQueueModel::getQueueThumbImagePath(QString folderCode)
{
    return QStringLiteral("image://imageprovider/") + QStringLiteral(".TAVIRO/") + QStringLiteral("queues")
        + QLatin1Char('/') + folderCode + QStringLiteral("/thumb.jpg");
}

void UploaderQueueModel::appendImageFileToQueue(QString filename, QVariant imageInfo)
{
    // QML may hand over a file URL as well as a path.
    if (filename.startsWith(QLatin1String("file:")))
        filename = QUrl(filename).toLocalFile();
    Entry entry;
    QString error;
    // create fills entry.info, folder code included. On failure no row is added and the reason
    // goes out through queueingFailed.
    if (!QueueFolder::create(filename, imageInfo.toMap(), &entry.info, &error)) {
        qCDebug(lcUpload) << "not queued:" << error;
        emit queueingFailed(error);
        return;
    }
    beginResetModel();
    // Appended last, so it uploads after every entry already waiting.
    m_entries.append(entry);
    endResetModel();
    if (GlobalServices *hub = GlobalServices::getInstance())
        hub->emitUploadingQueueChanged();
    armStartTimer();
}

void UploaderQueueModel::removeQueueFromFolderCode(QString aFolderCode)
{
    // Only the first match is removed; an unknown code does nothing.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).info.folderCode == aFolderCode) {
            removeQueue(i);
            return;
        }
    }
}

void UploaderQueueModel::cancelRunningUpload()
{
    if (!m_uploading)
        return;
    // Cleared before cancelling, so late progress or answers for that transaction fail the guards
    // at 397, 409 and 437. The entry's state is left as it is for the caller to remove.
    m_uploading = false;
    if (TAVIROServiceController *controller = TAVIROServiceController::getInstance())
        controller->cancelTransactionByTransactionID(m_currentTransactionId);
}

QString UploaderQueueModel::takeEntry(int index)
{
    const Entry entry = m_entries.takeAt(index);
    // The pause before a retry belonged to that entry.
    if (entry.state == State::Retrying) {
        // Callers re-arm afterwards, so the next entry starts after StartDelayMs and without a
        // doubled pause.
        m_retryDelayMs = 0;
        m_startTimer->stop();
    }
    // The row is gone even if the folder stays; a later loadQueues could list that folder again.
    if (!QueueFolder::remove(entry.info.folderCode))
        qCDebug(lcUpload) << "queue folder not removed:" << entry.info.folderCode;
    return entry.info.folderCode;
}

// For each code, one canceled and one changed notice goes out; nothing is sent when there is no
// hub.
void UploaderQueueModel::announceCanceled(const QStringList &codes)
{
    GlobalServices *hub = GlobalServices::getInstance();
    for (const QString &code : codes) {
        if (hub) {
            hub->emitUploadingQueueCanceled(code);
            hub->emitUploadingQueueChanged();
        }
    }
}

void UploaderQueueModel::removeQueue(int queueIndex)
{
    if (queueIndex < 0 || queueIndex >= m_entries.size())
        return;
    // The transaction is cancelled before its folder is deleted by takeEntry.
    if (m_entries.at(queueIndex).state == State::Uploading)
        cancelRunningUpload();
    beginResetModel();
    const QString code = takeEntry(queueIndex);
    endResetModel();
    announceCanceled({code});
    armStartTimer();
}

void UploaderQueueModel::removeAllQueues()
{
    cancelRunningUpload();
    beginResetModel();
    QStringList codes;
    // Codes are collected and announced only after endResetModel, so listeners see the emptied
    // model.
    while (!m_entries.isEmpty())
        codes << takeEntry(0);
    endResetModel();
    announceCanceled(codes);
    armStartTimer();
}

QString UploaderQueueModel::getQueueState(int queueIndex)
{
    return queueIndex >= 0 && queueIndex < m_entries.size() ? stateName(m_entries.at(queueIndex).state) : QString();
}

QString UploaderQueueModel::getQueueFailureReason(int queueIndex)
{
    return queueIndex >= 0 && queueIndex < m_entries.size() ? m_entries.at(queueIndex).reason : QString();
}

void UploaderQueueModel::retryQueue(int queueIndex)
{
    // Only Failed entries can be retried; any other index is ignored.
    if (queueIndex < 0 || queueIndex >= m_entries.size() || m_entries.at(queueIndex).state != State::Failed)
        return;
    // The saved failure is cleared first, so a restart would not bring the Failed state back.
    QueueFolder::clearFailed(m_entries.at(queueIndex).info.folderCode);
    // The entry keeps its place, so nextIndex takes it before any later Queued entries.
    setEntryState(queueIndex, State::Queued, QString());
    armStartTimer();
}

// Every state change goes through here. Progress is zeroed unless Uploading, Failed is saved to
// disk and signalled, and the queue-changed notice is sent for every state but Uploading.
void UploaderQueueModel::setEntryState(int index, State state, const QString &reason)
{
    Entry &entry = m_entries[index];
    const QString code = entry.info.folderCode;
    entry.state = state;
    entry.reason = reason;
    if (state != State::Uploading) {
        entry.bytesSent = 0;
        entry.bytesTotal = 0;
    }
    // this-> is needed because the parameter named index hides the member function.
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {UploadStateRole, FailureReasonRole, BytesSentRole, BytesTotalRole});
    if (state == State::Failed) {
        if (!QueueFolder::markFailed(code, reason))
            qCDebug(lcUpload) << "failed state not kept for" << code;
        emit uploadFailed(code, reason);
    }
    if (state != State::Uploading) {
        if (GlobalServices *hub = GlobalServices::getInstance())
            hub->emitUploadingQueueChanged();
    }
}

void UploaderQueueModel::onQueueStartTimerTimeOut()
{
    // Only one upload at a time: a pass during an upload does nothing and does not re-arm.
    if (m_uploading)
        return;
    const int index = nextIndex();
    // With nothing to send the timer stays idle until something arms it again.
    if (index < 0)
        return;
    const TavoImageInfo &info = m_entries.at(index).info;
    // Never an empty photo: an entry whose file went away fails here, with
    // the reason, and the ones behind it go on.
    const QString problem = QueueFolder::photoProblem(info.imagePath);
    if (!problem.isEmpty()) {
        setEntryState(index, State::Failed, problem);
        // Armed again so the entries behind the failed one are tried.
        armStartTimer();
        return;
    }
    TAVIROServiceController *controller = TAVIROServiceController::getInstance();
    // The entry stays Queued and the timer is not re-armed; it waits for the next arm.
    if (!controller) {
        qCDebug(lcUpload) << "no service controller to upload through";
        return;
    }
    // UniqueConnection keeps repeated passes from stacking duplicate progress connections.
    connect(controller, &TAVIROServiceController::uploadProgressUpdated, this, &UploaderQueueModel::uploadProgress,
            Qt::UniqueConnection);
    m_uploading = true;
    // The previous attempt's reason stays visible while this one runs.
    setEntryState(index, State::Uploading, m_entries.at(index).reason);
    // The id is kept so that uploadProgress and cancelRunningUpload refer to this transaction
    // only.
    m_currentTransactionId = controller->uploadTavoImage(info, this);
}

void UploaderQueueModel::uploadProgress(int transactionId, qint64 bytesSent, qint64 bytesTotal)
{
    const int index = uploadingIndex();
    // Drops reports from other transactions or from an upload that was cancelled.
    if (!m_uploading || transactionId != m_currentTransactionId || index < 0)
        return;
    m_entries[index].bytesSent = bytesSent;
    m_entries[index].bytesTotal = bytesTotal;
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {BytesSentRole, BytesTotalRole});
}

void UploaderQueueModel::onTaviroServiceDataReceived(QVariant success, QVariant data)
{
    // The outcome rests only on the JSON body. A body that is not a JSON object reads as an empty
    // map and counts as refused.
    Q_UNUSED(success)
    const int index = uploadingIndex();
    if (!m_uploading || index < 0)
        return;
    const QVariantMap answer = QJsonDocument::fromJson(data.toByteArray()).toVariant().toMap();
    // For example, {"success":false,"reason":"too large"} leaves the entry Failed with "too
    // large".
    if (answer.value(QStringLiteral("success")).toBool() != true) {
        const QString reason = answer.value(QStringLiteral("reason")).toString();
        attemptFailed(false, false, reason.isEmpty() ? tr("The service did not accept the photo.") : reason);
        return;
    }

    m_uploading = false;
    m_retryDelayMs = 0;
    beginResetModel();
    // Taken directly rather than through takeEntry, because there is no retry pause to cancel.
    const QString code = m_entries.takeAt(index).info.folderCode;
    endResetModel();
    if (!QueueFolder::remove(code))
        qCDebug(lcUpload) << "uploaded, but its folder stays:" << code;
    emit imageUploaded();
    if (GlobalServices *hub = GlobalServices::getInstance()) {
        hub->emitImageUploaded();
        hub->emitUploadingQueueChanged();
        hub->emitTimelineRefreshRequested();
        hub->emitProfileRefreshRequested();
    }
    armStartTimer();
}

void UploaderQueueModel::onTaviroServiceError(QVariant statusCode, QVariant message)
{
    if (!m_uploading || uploadingIndex() < 0)
        return;
    const int status = statusCode.toInt();
    QString reason = message.toString();
    // Without an answer Qt's own words ("Unknown error", "Connection
    // closed") tell a person nothing; a time-out says so in its own.
    if (status == 0 && reason != QCoreApplication::translate("TAVIROServiceEngine", TAVIROServiceEngine::TimeoutMessage))
        reason = tr("The service cannot be reached.");
    else if (reason.isEmpty())
        reason = tr("The service answered %1.").arg(status);
    attemptFailed(isTransient(status), status == 0, reason);
}

void UploaderQueueModel::attemptFailed(bool transient, bool unreachable, const QString &reason)
{
    // Read before m_uploading is cleared; both callers have already checked that an upload is
    // running.
    const int index = uploadingIndex();
    m_uploading = false;
    if (transient) {
        // The pauses run 2000, 4000, 8000 ms and so on, doubling up to the cap of 300000 ms, and
        // go back to 2000 after a success or a refusal.
        m_retryDelayMs = m_retryDelayMs ? std::min(2 * m_retryDelayMs, MaxRetryDelayMs) : FirstRetryDelayMs;
        qCDebug(lcUpload) << "upload failed, next try in" << m_retryDelayMs << "ms:" << reason;
        Entry &entry = m_entries[index];
        // Only an unreachable service is announced, and only once per entry, even across many
        // retries.
        const bool announce = unreachable && !entry.waitAnnounced;
        entry.waitAnnounced = entry.waitAnnounced || unreachable;
        const QString code = entry.info.folderCode;
        const QString name = entry.info.imageName;
        setEntryState(index, State::Retrying, reason);
        // Started directly with the retry pause; armStartTimer would leave it alone, so the pause
        // holds.
        m_startTimer->start(m_retryDelayMs);
        if (announce)
            emit uploadWaitingForService(code, name);
        return;
    }
    // The service answered, so the line works: the entries behind go on.
    m_retryDelayMs = 0;
    qCDebug(lcUpload) << "upload refused:" << reason;
    setEntryState(index, State::Failed, reason);
    armStartTimer();
}
