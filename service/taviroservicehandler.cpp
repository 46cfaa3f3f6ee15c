/*
 * Gives QML a receiver for service results: readAnswer and checkAnswer both hand the data to
 * ServiceAnswer::read and differ only in its second argument, answerText reads it as text, and the
 * destructor cancels the calls still aimed at this item.
 */
#include "service/taviroservicehandler.h"

#include "service/serviceanswer.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"

#include <QCoreApplication>

TaviroServiceHandler::TaviroServiceHandler(QQuickItem *parent)
    : QQuickItem(parent)
{
}

TaviroServiceHandler::~TaviroServiceHandler()
{
    cancelCalls();
}

QVariantMap TaviroServiceHandler::readAnswer(const QVariant &data) const
{
    return ServiceAnswer::read(data, true);
}

QVariantMap TaviroServiceHandler::checkAnswer(const QVariant &data) const
{
    return ServiceAnswer::read(data, false);
}

QString TaviroServiceHandler::timeoutMessage() const
{
    return QCoreApplication::translate("TAVIROServiceEngine", TAVIROServiceEngine::TimeoutMessage);
}

QString TaviroServiceHandler::answerText(const QVariant &data) const
{
    return ServiceAnswer::text(data);
}

void TaviroServiceHandler::cancelCalls()
{
    // With no controller instance there are no calls to cancel, and the check keeps destruction
    // from dereferencing null.
    if (TAVIROServiceController *controller = TAVIROServiceController::getInstance())
        controller->cancelTransactionsOf(this);
}
