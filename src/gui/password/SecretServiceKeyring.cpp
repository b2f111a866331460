#include "SecretServiceKeyring.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Calyx Music");
// A keyring that does not answer in this time is taken as none.
constexpr int kAnswerMs = 10000;

struct Outcome
{
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString errorText = QStringLiteral("the keyring did not answer");
    QString text;
};

// What the user can make of a failure; the library's own text for the rest.
QString Reason(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoBackendAvailable: return QStringLiteral("no keyring service is running");
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied: return QStringLiteral("the keyring refused access");
    default: break;
    }
    const QString text = job.errorString();
    return text.isEmpty() || text == QLatin1String("Unknown error")
        ? QStringLiteral("the keyring service could not be reached")
        : text;
}

// Runs the job (which deletes itself once finished) and waits for its answer; a job that does
// not answer in time is left to finish on its own.
Outcome Run(QKeychain::Job *job)
{
    auto outcome = std::make_shared<Outcome>();
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job *done) {
        outcome->finished = true;
        outcome->error = done->error();
        outcome->errorText = Reason(*done);
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            outcome->text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(kAnswerMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *outcome;
}

} // namespace

QString CSecretServiceKeyring::ReadPassword(const QString &catalogPath)
{
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(catalogPath);
    const Outcome outcome = Run(job);
    return outcome.finished && outcome.error == QKeychain::NoError ? outcome.text : QString();
}

bool CSecretServiceKeyring::WritePassword(const QString &catalogPath, const QString &password, QString *error)
{
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setKey(catalogPath);
    job->setTextData(password);
    const Outcome outcome = Run(job);
    if (outcome.finished && outcome.error == QKeychain::NoError)
        return true;
    *error = outcome.errorText;
    return false;
}

void CSecretServiceKeyring::RemovePassword(const QString &catalogPath)
{
    auto *job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(catalogPath);
    Run(job);
}
