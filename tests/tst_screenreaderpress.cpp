/*
 * Presses each pressable item of a QML scene through its accessible press action, the way a screen
 * reader would, and checks which events the scene records and the item's checked state afterwards.
 * initTestCase installs ScreenReaderPress before the scene is loaded, then shows the window and
 * switches accessibility on. pressHeardOnce then runs once per data row against that same view.
 * Each row names an item by objectName and gives the exact list of strings expected in the root's
 * heard property. Because the whole list is compared, a doubled or a missing event fails the row.
 */
#include "app/screenreaderpress.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// A screen reader presses each kind of button through its accessible
// action, as AT-SPI's doAction does: every press is heard exactly once.
class TestScreenReaderPress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Called before the scene is loaded and before accessibility is activated, so every item
        // in the scene is created after it.
        ScreenReaderPress::install();
        m_view.setSource(QUrl::fromLocalFile(QStringLiteral(TAVIRO_TEST_DATA "/app/pressables.qml")));
        // On a load failure the first QML error becomes the failure message; value(0) yields a
        // default error when the list is empty.
        QVERIFY2(m_view.status() == QQuickView::Ready, qPrintable(m_view.errors().value(0).toString()));
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        QAccessible::setActive(true);
    }

    void pressHeardOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<bool>("checkedAfter");
        QTest::newRow("button") << "button" << QStringList{"button clicked"} << false;
        // A disabled button records nothing and stays unchecked, so the expected heard value is an
        // empty list.
        QTest::newRow("disabled button") << "disabled" << QStringList{} << false;
        QTest::newRow("tool button") << "toolButton" << QStringList{"toolButton clicked"} << false;
        QTest::newRow("round button") << "roundButton" << QStringList{"roundButton clicked"} << false;
        QTest::newRow("list row") << "row" << QStringList{"row clicked"} << false;
        QTest::newRow("page tab") << "tab" << QStringList{"tab clicked"} << false;
        QTest::newRow("check box, unchecked")
            << "checkBox" << QStringList{"checkBox toggled to true", "checkBox clicked"} << true;
        // The switch starts on, so one press turns it off: toggled to false comes first, then
        // clicked, and checked is false afterwards.
        QTest::newRow("switch, on") << "switch" << QStringList{"switch toggled to false", "switch clicked"} << false;
        // Pressing the radio that is already chosen only reports clicked; it emits no toggle and
        // stays checked.
        QTest::newRow("chosen radio stays chosen") << "chosenRadio" << QStringList{"chosenRadio clicked"} << true;
        QTest::newRow("other radio")
            << "otherRadio" << QStringList{"otherRadio toggled to true", "otherRadio clicked"} << true;
        QTest::newRow("menu item") << "menuItem" << QStringList{"menuItem triggered"} << false;
    }

    void pressHeardOnce()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, heard);
        QFETCH(bool, checkedAfter);
        QQuickItem *root = m_view.rootObject();
        // Cleared before each press, so a row never sees events left over from earlier rows on the
        // shared scene.
        root->setProperty("heard", QStringList());
        auto *button = root->findChild<QQuickItem *>(name);
        QVERIFY(button);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible && accessible->actionInterface());
        // The press is connected a turn after the button first met the screen reader.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        // The press action must be advertised before it is invoked, so a missing action fails here
        // instead of doAction silently doing nothing.
        QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Compared as ordered lists: for the check box the toggle has to come before the click.
        QCOMPARE(root->property("heard").toStringList(), heard);
        QCOMPARE(button->property("checked").toBool(), checkedAfter);
    }

private:
    QQuickView m_view;
};

QTEST_MAIN(TestScreenReaderPress)
#include "tst_screenreaderpress.moc"
