// The comparison settings row that GrabaDfg writes (key CONCCTAS_CFG and the account), on SQL Server through
// FreeTDS to a stand-in that announces a Latin-1 collation: the value reaches the server as a national text equal
// to what was typed, whatever its letters and whatever the locale the program runs under, and no error box is
// shown. Skipped, saying why, when Qt's ODBC plugin or FreeTDS is not installed.

#include "PruebaConFreeTds.h"
#include "TdsStandIn.h"
#include "core/Configuration.h"
#include "data/DB_Dll.h"
#include "platform/ado/Variant.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QTest>

class TestAdoServerSettings : public PruebaConFreeTds {
    Q_OBJECT

private:
    std::unique_ptr<TdsStandIn> m_server;

    void alPreparar() override
    {
        m_server = std::make_unique<TdsStandIn>();
        QVERIFY2(m_server->port() != 0, "the stand-in server could not listen on 127.0.0.1");
        gDB().gCnn.Open(m_server->connectionText());
    }

private slots:
    void cleanupTestCase()
    {
        gDB().gCnn.Close();
        m_server.reset();
    }

    void grabaDfgSavesTheValueAsTyped_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::newRow("Spanish letters") << QStringLiteral("100010ñandú í");
        QTest::newRow("beyond the server's code page") << QStringLiteral("Łódź żółć Ωμέγα");
    }

    void grabaDfgSavesTheValueAsTyped()
    {
        QFETCH(QString, valor);
        const QString clave = QStringLiteral("CONCCTAS_CFG1101");
        // No row yet for the key: the routine adds one.
        m_server->answer(QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE = 'CONCCTAS_CFG1101'"),
                         {QStringLiteral("Grupo"), QStringLiteral("Clave"), QStringLiteral("Valor"),
                          QStringLiteral("PoliticaNegocio"), QStringLiteral("ValorAux")},
                         {});
        const qsizetype before = m_server->requests().size();
        ui::ScriptedDialogs dialogos;
        QVERIFY(ModGlobal::GrabaDfg(clave, ado::Variant(valor), QString(), 0, QStringLiteral("DATOS")));
        QVERIFY(dialogos.verifyDone());

        bool written = false;
        for (const TdsStandIn::Request& r : m_server->requests().mid(before)) {
            const qsizetype at = r.parameters.indexOf(valor);
            if (r.rpc && at >= 0 && r.parameters.contains(clave)) {
                QVERIFY(r.national.value(at));
                written = true;
            }
        }
        QVERIFY2(written, "the value did not reach the server as typed");
    }
};

QTEST_MAIN(TestAdoServerSettings)
#include "tst_ado_server_settings.moc"
