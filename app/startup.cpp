#include "app/startup.h"

#include "app/appshell.h"

#include <QApplication>
#include <QDir>

void ensureDataFolder()
{
    QDir().mkdir(QStringLiteral(".TAVIRO/"));
}

bool isThaiCountryCode(const QString &mobileCountryCode)
{
    return mobileCountryCode == QLatin1String("520");
}

void setApplicationAttributes()
{
    // The splash is the only widget and never draws with OpenGL. Without
    // this, X makes every top-level widget ready to, which loads the GL
    // driver (tens of milliseconds) even where Qt Quick draws in software.
    QApplication::setAttribute(Qt::AA_ForceRasterWidgets);
}

int runTaviro(int argc, char *argv[])
{
    setApplicationAttributes();
    QApplication app(argc, argv);
    AppShell shell;
    shell.start();
    return app.exec();
}
