#include "app/screenreaderpress.h"

#include <QAccessible>
#include <QMetaObject>
#include <QObject>
#include <QtQml/qqml.h>

namespace {

// Clicks its parent button when the button's Accessible attached object
// reports a press.
class ButtonPress : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // A button first meets a screen reader while QML still builds it, when
    // an Accessible object made by the control may not yet be the one QML
    // keeps: connected a turn later, to the one QML hands out.
    void attach()
    {
        QObject *button = parent();
        const QObjectList children = button->children();
        for (QObject *child : children) {
            if (!child->inherits("QQuickAccessibleAttached"))
                continue;
            const QQmlAttachedPropertiesFunc kind = qmlAttachedPropertiesFunction(button, child->metaObject());
            if (QObject *attached = qmlAttachedPropertiesObject(button, kind, true))
                connect(attached, SIGNAL(pressAction()), this, SLOT(press()));
            return;
        }
    }

public slots:
    void press()
    {
        QObject *button = parent();
        if (!button->property("enabled").toBool())
            return;
        const bool checked = button->property("checked").toBool();
        if (button->property("checkable").toBool() && !(checked && button->property("autoExclusive").toBool())) {
            QMetaObject::invokeMethod(button, "toggle");
            QMetaObject::invokeMethod(button, "toggled");
        }
        QMetaObject::invokeMethod(button, "clicked");
    }
};

// Asked before Qt Quick's own factory whenever an object first meets a
// screen reader; makes no interface itself.
QAccessibleInterface *pressableButtons(const QString &, QObject *object)
{
    if (object && object->inherits("QQuickAbstractButton")
        && !object->findChild<ButtonPress *>(QString(), Qt::FindDirectChildrenOnly)) {
        auto *press = new ButtonPress(object);
        QMetaObject::invokeMethod(press, &ButtonPress::attach, Qt::QueuedConnection);
    }
    return nullptr;
}

} // namespace

void ScreenReaderPress::install()
{
    QAccessible::installFactory(pressableButtons);
}

#include "screenreaderpress.moc"
