// The error dialog of a routine's failed step names what the operator knows: the window and the command being
// given (a button clicked, a key that gives a command), the window alone when the key gave none, and the
// routine only when nothing is under way; a command run by another in the same window is part of the first,
// one given in a dialog it opened is the dialog's. It ends with what is said to stay undone when that routine
// fails, which a routine that began inside it does not borrow.

#include "MainConGuardia.h"

#include "platform/ui/OrdenEnCurso.h"
#include "platform/ui/Routine.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <stdexcept>

namespace {

const QString kSinHacer = QStringLiteral("Nada se grabó.");

// A routine whose only step fails, saying what stays undone.
void rutinaQueFalla()
{
    const ui::QuedaSinHacer sinGrabar(kSinHacer);
    ui::Routine r(QStringLiteral("ACTUALIZAR DATOS"));
    r.step([] { throw std::runtime_error("disco lleno"); });
}

// A field that runs the failing routine on F5, as a window's key may.
class CampoQueGraba : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F5) {
            rutinaQueFalla();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

class TstUiErrorPlace : public QObject {
    Q_OBJECT

    QWidget* ventana = nullptr;
    CampoQueGraba* campo = nullptr;
    QPushButton* boton = nullptr;

private slots:
    void init()
    {
        ventana = new QWidget;
        ventana->setWindowTitle(QStringLiteral("Prueba de errores"));
        auto* capas = new QVBoxLayout(ventana);
        campo = new CampoQueGraba(ventana);
        boton = new QPushButton(QStringLiteral("&Grabar"), ventana);
        capas->addWidget(campo);
        capas->addWidget(boton);
        connect(boton, &QPushButton::clicked, ventana, [] { rutinaQueFalla(); });
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana));
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana));
    }

    void cleanup() { delete ventana; }

    void aFailedStepNamesWhereItHappened_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("a button clicked") << "clic" << "Prueba de errores - Grabar";
        QTest::newRow("a key that gives no command") << "tecla" << "Prueba de errores";
        QTest::newRow("nothing under way") << "directo" << "ACTUALIZAR DATOS";
    }
    void aFailedStepNamesWhereItHappened()
    {
        QFETCH(QString, como);
        QFETCH(QString, titulo);
        ui::ScriptedDialogs d;
        d.expectErrorDialog(ui::vbAbort).withTitle(titulo).containing(QStringLiteral("disco lleno\r\n") + kSinHacer);
        if (como == QLatin1String("clic"))
            QTest::mouseClick(boton, Qt::LeftButton);
        else if (como == QLatin1String("tecla"))
            QTest::keyClick(campo, Qt::Key_F5);
        else
            rutinaQueFalla();
        QVERIFY(d.verifyDone());
    }

    // The commands under way, outermost first, each "window|command"; where a failure is placed then.
    void theCommandTheOperatorGave_data()
    {
        QTest::addColumn<QStringList>("ordenes");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("a command run by another") << QStringList{"Brenquil|Finalizar", "Brenquil|Grabar"}
                                                  << "Brenquil - Finalizar";
        QTest::newRow("a key, then the command it stands for") << QStringList{"Brenquil|", "Brenquil|Grabar"}
                                                               << "Brenquil - Grabar";
        QTest::newRow("a command given in the dialog another opened")
            << QStringList{"Brenquil|Consultar", "Consulta|", "Consulta|Buscar"} << "Consulta - Buscar";
        QTest::newRow("a key in that dialog") << QStringList{"Brenquil|Consultar", "Consulta|"} << "Consulta";
    }
    void theCommandTheOperatorGave()
    {
        QFETCH(QStringList, ordenes);
        QFETCH(QString, titulo);
        std::vector<std::unique_ptr<ui::OrdenEnCurso>> abiertas;
        for (const QString& o : ordenes)
            abiertas.push_back(std::make_unique<ui::OrdenEnCurso>(
                ui::LugarDelError{o.section(QLatin1Char('|'), 0, 0), o.section(QLatin1Char('|'), 1)}));
        ui::ScriptedDialogs d;
        d.expectErrorDialog(ui::vbAbort).withTitle(titulo);
        rutinaQueFalla();
        QVERIFY(d.verifyDone());
        abiertas.clear();
        QVERIFY(!ui::OrdenEnCurso::Lugar());
    }

    void anInnerRoutineDoesNotBorrowTheOuterText()
    {
        ui::ScriptedDialogs d;
        d.expectErrorDialog(ui::vbAbort).withText(QStringLiteral("interna"));
        d.expectErrorDialog(ui::vbAbort).withText(QStringLiteral("externa\r\n") + kSinHacer);
        const ui::QuedaSinHacer sinGrabar(kSinHacer);
        ui::Routine externa(QStringLiteral("Externa"));
        externa.step([] {
            ui::Routine interna(QStringLiteral("Interna"));
            interna.step([] { throw std::runtime_error("interna"); });
            throw std::runtime_error("externa");
        });
        QVERIFY(d.verifyDone());
    }
};

CONC_TEST_MAIN_CON_GUARDIA(TstUiErrorPlace)
#include "tst_ui_error_place.moc"
