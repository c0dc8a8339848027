// Texts on the SQL Server road, through the program's own connection, Qt's ODBC driver and FreeTDS, to a stand-in
// that announces a Latin-1 collation as a server installed for Spanish does: what is read comes back as the server
// holds it, and what is bound reaches the server as it was given, whatever the locale the program runs under (the
// program is run again under the locales stations have: C, POSIX, none, one not generated on the machine); and a
// statement that fails, in the program or on the server, leaves the connection whole for the next ones. Skipped,
// saying why, when Qt's ODBC plugin or FreeTDS is not installed.

#include "PruebaContraStandIn.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <functional>

using namespace ado;

class TestAdoServerValues : public PruebaContraStandIn {
    Q_OBJECT

private:
    // The requests the server received while `send` ran; a failure of the connection it did not expect fails the
    // test, with what it said.
    QList<TdsStandIn::Request> received(const std::function<void()>& send)
    {
        const qsizetype before = m_server->requests().size();
        try {
            send();
        } catch (const Error& e) {
            QTest::qFail(qPrintable(QStringLiteral("the statement failed: ") + e.Description), __FILE__, __LINE__);
        }
        return m_server->requests().mid(before);
    }

    // Whether `r` is a call whose last values are `values`, each a national text.
    static bool carriesNational(const TdsStandIn::Request& r, const QStringList& values)
    {
        if (!r.rpc || r.parameters.size() < values.size() || r.national.size() != r.parameters.size())
            return false;
        const qsizetype from = r.parameters.size() - values.size();
        for (qsizetype i = 0; i < values.size(); ++i)
            if (r.parameters[from + i] != values[i] || !r.national[from + i])
                return false;
        return true;
    }

    static QByteArray described(const QList<TdsStandIn::Request>& arrived)
    {
        QStringList parts;
        for (const TdsStandIn::Request& r : arrived)
            parts << (r.rpc ? QStringLiteral("call %1 (%2)").arg(r.procedure, r.parameters.join(QLatin1String(" | ")))
                            : QStringLiteral("batch %1").arg(r.text));
        return parts.isEmpty() ? QByteArray("nothing arrived") : parts.join(QLatin1String("; ")).toUtf8();
    }

    static QStringList texts() { return {QStringLiteral("Año €"), QStringLiteral("ñandú, índice, acción")}; }

    enum class Failure { UnsendableValue, RefusedBound, ReadMidway };

private slots:
    // A row read through the connection comes back as the server holds it, from a national column and from a
    // one-byte column of the server's code page.
    void readTextsComeBackAsStored_data()
    {
        QTest::addColumn<bool>("national");
        QTest::newRow("nvarchar") << true;
        QTest::newRow("varchar") << false;
    }

    void readTextsComeBackAsStored()
    {
        QFETCH(bool, national);
        QStringList values = texts();
        if (national)
            values << QStringLiteral("Łódź żółć Ωμέγα");
        const QString sql = QStringLiteral("SELECT DESCRIPCION FROM MA_CUENTAS WHERE %1 = %1").arg(national ? 1 : 2);
        QList<QStringList> rows;
        for (const QString& v : values)
            rows << QStringList{v};
        m_server->answer(sql, {QStringLiteral("DESCRIPCION")}, rows,
                         national ? TdsStandIn::Columns::National : TdsStandIn::Columns::SingleByte);
        const RowSet read = m_cn.Query(sql);
        QCOMPARE(read.rows.size(), values.size());
        for (qsizetype r = 0; r < values.size(); ++r)
            QCOMPARE(read.rows[r][0].toString(), values[r]);
    }

    // Bound values reach the server as national texts, equal to what was given: the settings row the comparison
    // settings are saved in, and a bound statement.
    void boundTextsArriveAsGiven_data()
    {
        QTest::addColumn<QString>("value");
        for (const QString& v : texts())
            QTest::newRow(qPrintable(v)) << v;
        QTest::newRow("beyond the server's code page") << QStringLiteral("Łódź żółć Ωμέγα");
        QTest::newRow("beyond the basic plane") << QStringLiteral("a\U0001F600b");
        QTest::newRow("longer than a national varchar") << QStringLiteral("ñ").repeated(5000);
    }

    void boundTextsArriveAsGiven()
    {
        QFETCH(QString, value);
        const QString key = QStringLiteral("CONCCTAS_CFG1101");
        QList<TdsStandIn::Request> arrived = received([&] {
            m_cn.InsertRow(QStringLiteral("ta_configuracion"),
                           {QStringLiteral("Grupo"), QStringLiteral("Clave"), QStringLiteral("Valor")},
                           {Variant(QStringLiteral("DATOS")), Variant(key), Variant(value)});
        });
        QCOMPARE(arrived.size(), 1);
        QVERIFY2(carriesNational(arrived[0], {QStringLiteral("DATOS"), key, value}), described(arrived).constData());

        arrived = received([&] {
            m_cn.ExecuteBound(QStringLiteral("UPDATE ta_configuracion SET Valor = ? WHERE Clave = ?"),
                              {Variant(value), Variant(key)});
        });
        QCOMPARE(arrived.size(), 1);
        QVERIFY2(carriesNational(arrived[0], {value, key}), described(arrived).constData());
    }

    // An empty text and a NULL reach the server as what they are, told apart, however long the values beside them.
    void anEmptyTextIsNoNull_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::newRow("beside a short text") << QStringLiteral("Año €");
        QTest::newRow("beside a text longer than a national varchar") << QStringLiteral("ñ").repeated(5000);
    }

    void anEmptyTextIsNoNull()
    {
        QFETCH(QString, beside);
        const QList<TdsStandIn::Request> arrived = received([&] {
            m_cn.ExecuteBound(QStringLiteral("UPDATE ta_configuracion SET Valor = ?, ValorAux = ?, Grupo = ? WHERE 1 = 0"),
                              {Variant(QStringLiteral("")), Variant::Null(), Variant(beside)});
        });
        QCOMPARE(arrived.size(), 1);
        const QStringList values = arrived[0].parameters.mid(arrived[0].parameters.size() - 3);
        QVERIFY2(values.size() == 3, described(arrived).constData());
        QVERIFY2(values[0].isEmpty() && !values[0].isNull(), "the empty text did not arrive as one");
        QVERIFY2(values[1].isNull(), "the NULL did not arrive as one");
        QCOMPARE(values[2], beside);
    }

    // The tests above, run again under the locales stations have: the texts must not depend on it.
    void underEveryLocale_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("C") << QStringList{QStringLiteral("LANG=C")};
        QTest::newRow("POSIX") << QStringList{QStringLiteral("LANG=POSIX")};
        QTest::newRow("none") << QStringList();
        QTest::newRow("not generated") << QStringList{QStringLiteral("LANG=es_AR.UTF-8")};
        QTest::newRow("C.UTF-8") << QStringList{QStringLiteral("LANG=C.UTF-8")};
    }

    void underEveryLocale()
    {
        QFETCH(QStringList, settings);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        for (const QString& setting : settings)
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("readTextsComeBackAsStored"), QStringLiteral("boundTextsArriveAsGiven"),
                     QStringLiteral("aFailedStatementLeavesTheConnectionWhole")});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray said = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, said.constData());
        QVERIFY2(!said.contains("SKIP"), said.constData());
    }

    // After a statement fails, in the program (a value it cannot send) or on the server (which refuses a bound
    // statement, or fails a read after its first rows), an action, a read and a bound statement each reach the
    // server whole, and nothing else does.
    void aFailedStatementLeavesTheConnectionWhole_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("a value the program cannot send") << int(Failure::UnsendableValue);
        QTest::newRow("the server refuses a bound statement") << int(Failure::RefusedBound);
        QTest::newRow("the server fails a read midway") << int(Failure::ReadMidway);
    }

    void aFailedStatementLeavesTheConnectionWhole()
    {
        QFETCH(int, failure);
        const QString key = QStringLiteral("k");
        // The server reads a bound statement with its markers named, as the driver sends it.
        const QString refused = QStringLiteral("UPDATE ta_configuracion SET Valor = ? WHERE Clave = ? AND 1 = 0");
        m_server->fail(QString(refused).replace(QLatin1String("Valor = ?"), QLatin1String("Valor = @P1"))
                           .replace(QLatin1String("Clave = ?"), QLatin1String("Clave = @P2")),
                       2628, QStringLiteral("String or binary data would be truncated."));
        const QString midway = QStringLiteral("SELECT CAST(Valor AS int) FROM ta_configuracion");
        m_server->answer(midway, {QStringLiteral("Valor")}, {{QStringLiteral("1")}, {QStringLiteral("2")}});
        m_server->fail(midway, 245, QStringLiteral("Conversion failed when converting the varchar value 'x' to data "
                                                   "type int."));
        const qsizetype before = m_server->requests().size();
        switch (Failure(failure)) {
        case Failure::UnsendableValue:
            QVERIFY_THROWS_EXCEPTION(Error, m_cn.ExecuteBound(refused, {Variant(QStringLiteral("a") + QChar(char16_t(0xD800))),
                                                                       Variant(key)}));
            break;
        case Failure::RefusedBound:
            QVERIFY_THROWS_EXCEPTION(Error, m_cn.ExecuteBound(refused, {Variant(QStringLiteral("Año €")), Variant(key)}));
            break;
        case Failure::ReadMidway:
            QVERIFY_THROWS_EXCEPTION(Error, m_cn.Query(midway));
            break;
        }
        QCOMPARE(m_server->requests().size() - before, failure == int(Failure::UnsendableValue) ? 0 : 1);
        QVERIFY(!m_cn.errors().Item(0).Description.isEmpty());

        const QString action = QStringLiteral("UPDATE ta_configuracion SET Grupo = 'ÑANDÚ' WHERE Clave = 'k'");
        const QString read = QStringLiteral("SELECT Valor FROM ta_configuracion WHERE Clave = N'ñ'");
        const QString bound = QStringLiteral("UPDATE ta_configuracion SET Valor = ? WHERE Clave = ?");
        m_server->answer(read, {QStringLiteral("Valor")}, {{QStringLiteral("acción")}});
        const QList<TdsStandIn::Request> arrived = received([&] {
            m_cn.Execute(action);
            QCOMPARE(m_cn.Query(read).rows.value(0).value(0).toString(), QStringLiteral("acción"));
            m_cn.ExecuteBound(bound, {Variant(QStringLiteral("Ωμέγα")), Variant(key)});
        });
        QVERIFY2(arrived.size() == 3, described(arrived).constData());
        QVERIFY2(!arrived[0].rpc && arrived[0].text == action, described(arrived).constData());
        QVERIFY2(carriesNational(arrived[1], {read}), described(arrived).constData());
        QVERIFY2(carriesNational(arrived[2], {QStringLiteral("Ωμέγα"), key}), described(arrived).constData());
    }
};

QTEST_GUILESS_MAIN(TestAdoServerValues)
#include "tst_ado_server_values.moc"
