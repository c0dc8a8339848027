// Both programs started where there is no display: each ends at once with exit code 1 and one line in Spanish
// on its error output saying that no display was found, instead of Qt's English advice to reinstall it. With
// no display named at all, and with one named that nobody serves.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TstAppNoDisplay : public QObject {
    Q_OBJECT

private slots:
    void endsSayingSoInSpanish_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("pantalla");   // DISPLAY; "" leaves it out
        QTest::addColumn<QString>("dice");
        // A display number that no X server serves on this machine.
        QString libre = QStringLiteral(":371");
        for (int n = 371; QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); ++n)
            libre = QStringLiteral(":%1").arg(n + 1);
        for (const char* variable : {"CONC_CONCCUENTAS", "CONC_TABLERO"}) {
            const QString programa = qEnvironmentVariable(variable);
            QTest::addRow("%s, none named", variable) << programa << QString()
                                                      << QStringLiteral("ni DISPLAY ni WAYLAND_DISPLAY están definidas");
            QTest::addRow("%s, %s not served", variable, qPrintable(libre))
                << programa << libre << QStringLiteral("no se pudo abrir la pantalla ") + libre;
        }
    }
    void endsSayingSoInSpanish()
    {
        QFETCH(QString, programa);
        QFETCH(QString, pantalla);
        QFETCH(QString, dice);
        QVERIFY2(QFile::exists(programa), qPrintable(programa));
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            entorno.remove(QString::fromLatin1(v));
        if (!pantalla.isEmpty())
            entorno.insert(QStringLiteral("DISPLAY"), pantalla);
        // Nothing else of the station's is needed: the program must end before it reads any of it.
        entorno.insert(QStringLiteral("HOME"), QDir::tempPath());
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.start(programa, {QStringLiteral("@Server=sqlite;@DbName=/nonexistent.db")});
        QVERIFY(p.waitForFinished(120000));
        const QString salida = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(salida.contains(QStringLiteral("no se encontró una pantalla donde mostrar sus ventanas")),
                 qPrintable(salida));
        QVERIFY2(salida.contains(dice), qPrintable(salida));
        QVERIFY2(!salida.contains(QLatin1String("Reinstalling")), qPrintable(salida));
        QVERIFY2(!salida.contains(QLatin1String("qt.qpa")), qPrintable(salida));
    }
};

QTEST_GUILESS_MAIN(TstAppNoDisplay)
#include "tst_app_no_display.moc"
