// The cost-centre sub-rows of the movement report by business unit and cost centre: a line's share of each
// listed centre, on a company whose lines carry shares in several centres (and some none), with the cases the
// share view can hold: several rows for one line and centre, keys that differ only in letter case or trailing
// blanks, empty and missing key values, missing share values, shares of accounts and centres the report does
// not list, a centre without code. Pages are compared byte for byte with their golden files.

#include "ReportFixture.h"

#include "platform/sqlite/TsqlCollations.h"
#include "report/Listado.h"
#include "schema/DemoDatabase.h"

using report::ParametrosListado;
using report::ResultadoListado;

namespace {

// Lines and shares added to the report tests' company. Its journal views are built from the journal and then
// given rows the journal alone would not make.
const char* const kDiario[] = {
    "INSERT INTO TA_CCOSTO (codigo, descripcion) VALUES ('CC4', 'Planta')",
    // A receipt with two lines of one account (each line's shares are the voucher's), a purchase line split
    // over two centres, a note whose keys are written in small letters, a line without voucher type or letter,
    // a voucher number holding a quote, a line that carries no share.
    "INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, FECHA, TC,"
    " SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, DETALLE, UNEGOCIO) VALUES"
    " ('110102', 1, 3, 30, 2026, 'N', '2026-03-02 00:00:00', 'RC', '0003', '00000100', 'C', 'D', 100, 'Cobro 1', '0002'),"
    " ('110102', 2, 3, 30, 2026, 'N', '2026-03-02 00:00:00', 'RC', '0003', '00000100', 'C', 'D', 200, 'Cobro 2', '0002'),"
    " ('210101', 3, 3, 30, 2026, 'N', '2026-03-02 00:00:00', 'RC', '0003', '00000100', 'C', 'H', 300, 'Cobro', '0002'),"
    " ('110101', 1, 3, 31, 2026, 'N', '2026-03-05 00:00:00', 'nd', '0001', '00000055', 'a', 'D', 75, 'Nota', '0001'),"
    " ('210101', 2, 3, 31, 2026, 'N', '2026-03-05 00:00:00', 'nd', '0001', '00000055', 'a', 'H', 75, 'Nota', '0001'),"
    " ('110103', 1, 3, 32, 2026, 'N', '2026-03-07 00:00:00', NULL, '0009', '00000009', NULL, 'D', 40, 'Sin tipo', '0001'),"
    " ('210101', 2, 3, 32, 2026, 'N', '2026-03-07 00:00:00', NULL, '0009', '00000009', NULL, 'H', 40, 'Sin tipo', '0001'),"
    " ('110104', 1, 3, 33, 2026, 'N', '2026-03-09 00:00:00', 'AS', '0001', '0''000012', '\u00f1', 'D', 12, 'Comilla', '0001'),"
    " ('210101', 2, 3, 33, 2026, 'N', '2026-03-09 00:00:00', 'AS', '0001', '0''000012', '\u00f1', 'H', 12, 'Comilla', '0001'),"
    " ('110101', 1, 3, 34, 2026, 'N', '2026-03-11 00:00:00', 'AS', '0001', '00000034', 'X', 'D', 5, 'Sin centro', '0001'),"
    " ('210101', 2, 3, 34, 2026, 'N', '2026-03-11 00:00:00', 'AS', '0001', '00000034', 'X', 'H', 5, 'Sin centro', '0001')",
    "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, SECUENCIA, Cuenta, CCosto,"
    " Porcentaje, Importe) VALUES"
    " (2026, 3, 30, 'N', 1, '110102', 'CC3', 100, 300),"
    " (2026, 1, 2, 'N', 1, '110102', 'CC2', 30, 150.075),"
    " (2026, 1, 2, 'N', 2, '110102', 'CC3', 70, 350.175),"
    " (2026, 3, 31, 'N', 1, '110101', 'CC2', 100, 75)",
};

// Rows of the share and centre views that the journal does not make.
const char* const kVistas[] = {
    // The note's shares written in capitals with trailing blanks, a second row after the first for the same
    // line and centre, and a share of an account the report does not list.
    "INSERT INTO VT_ASIENTOS_CCOSTO1 (porcentaje, importecc, tc, sucursal, numero, letra, CCosto, cuenta) VALUES"
    " (50, 37.5, 'ND', '0001 ', '00000055', 'A', 'CC1', '110101  '),"
    " (99, 99, 'nd', '0001', '00000055', 'a', 'CC1', '110101'),"
    " (25, 3.25, 'ND', '0001', '00000055', 'A', 'CC2', '210101')",
    // The line without type or letter: a row with a missing type before the row with an empty one (the empty
    // one is the line's), another with a missing share, and the number with a quote in a capital letter.
    "INSERT INTO VT_ASIENTOS_CCOSTO1 (porcentaje, importecc, tc, sucursal, numero, letra, CCosto, cuenta) VALUES"
    " (11, 1.1, NULL, '0009', '00000009', '', 'CC1', '110103'),"
    " (22, 2.2, '', '0009', '00000009', '  ', 'CC1', '110103'),"
    " (NULL, 4.4, '  ', '0009', '00000009', '', 'CC2', '110103'),"
    " (33, NULL, 'AS', '0001', '0''000012', '\u00d1', 'CC3', '110104'),"
    " (44, 4, 'AS', '0001', '0''000012', '\u00f1', 'CC3', NULL)",
    // Shares of a centre the centre view does not hold, and of the centre without code.
    "INSERT INTO VT_ASIENTOS_CCOSTO1 (porcentaje, importecc, tc, sucursal, numero, letra, CCosto, cuenta) VALUES"
    " (10, 121, 'FC', '0001', '00000001', 'A', 'CC4', '110101'),"
    " (15, 45, 'AS', '0001', '00000003', 'X', 'cc4 ', '110102'),"
    " (5, 0.25, 'AS', '0001', '00000020', 'X', '', '110103'),"
    " (6, 0.3, 'AS', '0001', '00000020', 'X', NULL, '110104')",
    "INSERT INTO VE_SALDOSCTAAC_CCosto (cuenta, saldo, fecha, unidadnegocio, CCosto, descripcionCC) VALUES"
    " ('110103', 1, '2026-02-01 00:00:00', '0001', NULL, 'Sin centro')",
};

// More vouchers than a report asks for by number: advances to the staff, one voucher each, a third of them in
// one centre, a third split over two, a third in none.
constexpr int kAnticipos = 250;

QStringList anticipos()
{
    QStringList sql{QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('12', 'OTROS ACTIVOS', 1),"
                                   " ('1201', 'Anticipos', 1), ('120101', 'Anticipos al personal', 0)")};
    QStringList lineas, partes;
    for (int i = 1; i <= kAnticipos; ++i) {
        const int asiento = 100 + i;
        lineas << QStringLiteral("('120101', 1, 2, %1, 2026, 'N', '2026-02-%2 00:00:00', 'MV', '0005', '%3', 'M', 'D', %4,"
                                 " 'Anticipo %5', '0001')")
                      .arg(asiento)
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                      .arg(i, 8, 10, QLatin1Char('0'))
                      .arg(10 * i)
                      .arg(i);
        if (i % 3 == 0)
            partes << QStringLiteral("(2026, 2, %1, 'N', 1, '120101', 'CC1', 100, %2)").arg(asiento).arg(10 * i);
        else if (i % 3 == 1)
            partes << QStringLiteral("(2026, 2, %1, 'N', 1, '120101', 'CC2', 50, %2), (2026, 2, %1, 'N', 2, '120101',"
                                     " 'CC3', 50, %2)")
                          .arg(asiento)
                          .arg(5 * i);
    }
    sql << QStringLiteral("INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG,"
                          " FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, DETALLE, UNEGOCIO) VALUES ")
               + lineas.join(QStringLiteral(", "))
        << QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, SECUENCIA,"
                          " Cuenta, CCosto, Porcentaje, Importe) VALUES ")
               + partes.join(QStringLiteral(", "));
    return sql;
}

} // namespace

class ReportCentreSharesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pages_data();
    void pages();
    void oneReadPerCentre_data();
    void oneReadPerCentre();
    void aFewVouchersReadTheirSharesAlone();
    void textsAreFoundAsTheEngineComparesThem_data();
    void textsAreFoundAsTheEngineComparesThem();

private:
    ReportFixture m_base;
};

void ReportCentreSharesTest::initTestCase()
{
    QVERIFY(m_base.preparar());
    for (const char* sql : kDiario)
        gDB().gCnn.Execute(QString::fromUtf8(sql));
    for (const QString& sql : anticipos())
        gDB().gCnn.Execute(sql);
    QString error;
    QVERIFY2(schema::RebuildJournalViews(m_base.archivo, &error), qPrintable(error));
    for (const char* sql : kVistas)
        gDB().gCnn.Execute(QString::fromUtf8(sql));
    // A second, later row for one advance, and one for a centre the advances do not use.
    gDB().gCnn.Execute(QStringLiteral("INSERT INTO VT_ASIENTOS_CCOSTO1 (porcentaje, importecc, tc, sucursal, numero, letra,"
                                      " CCosto, cuenta) VALUES (1, 1, 'MV', '0005', '00000003', 'M', 'CC1', '120101'),"
                                      " (7, 7.7, 'mv', '0005', '00000005', 'm', 'cc4', '120101')"));
}

void ReportCentreSharesTest::init()
{
    m_base.antes();
}

void ReportCentreSharesTest::cleanup()
{
    QVERIFY(m_base.despues());
}

void ReportCentreSharesTest::pages_data()
{
    QTest::addColumn<ParametrosListado>("p");
    QTest::addColumn<QString>("modelo");
    const auto tipo3 = [](const QString& cuenta, const QString& titulo, bool hoja) {
        ParametrosListado p = ReportFixture::parametros(cuenta, titulo, hoja, 3);
        p.TituloListado = QStringLiteral("Abierto por Unidad de Negocio y Centro de Costo");
        return p;
    };
    const ParametrosListado padre = tipo3(QStringLiteral("1101"), QStringLiteral("Caja & Bancos"), true);
    QTest::newRow("a parent, every centre the view holds") << padre << "centros_padre.htm";

    ParametrosListado elegidos = padre;
    elegidos.eCentrosCostos = QStringList{QStringLiteral("CC4"), QStringLiteral("cc4"), QStringLiteral("CC4"),
                                          QStringLiteral("CC9")};
    QTest::newRow("chosen centres the view does not hold, one twice") << elegidos << "centros_elegidos.htm";

    ParametrosListado dos = padre;
    dos.eCentrosCostos = QStringList{QStringLiteral("CC2"), QStringLiteral("CC3")};
    QTest::newRow("two chosen centres") << dos << "centros_dos.htm";

    ParametrosListado unidad = padre;
    unidad.eUnidadesNegocio = QStringList{QStringLiteral("0002")};
    QTest::newRow("one business unit") << unidad << "centros_unidad.htm";

    ParametrosListado hoja = tipo3(QStringLiteral("110102"), QStringLiteral("Caja O'Brien"), true);
    hoja.eCentrosCostos = QStringList{QStringLiteral("CC3"), QStringLiteral("CC2"), QStringLiteral("CC4")};
    QTest::newRow("a leaf with chosen centres") << hoja << "centros_hoja.htm";

    ParametrosListado plan = tipo3(QString(), QStringLiteral("Plan"), false);
    plan.pTc = QStringLiteral("AS");
    QTest::newRow("the whole chart, one voucher type") << plan << "centros_plan_tc.htm";

    ParametrosListado importe = tipo3(QStringLiteral("11"), QStringLiteral("ACTIVO CORRIENTE"), false);
    importe.pImpDesde = QStringLiteral("75");
    importe.pImpHasta = QStringLiteral("300");
    QTest::newRow("a parent, amounts between bounds") << importe << "centros_importes.htm";

    ParametrosListado muchos = tipo3(QStringLiteral("12"), QStringLiteral("OTROS ACTIVOS"), false);
    muchos.pSuc = QStringLiteral("0005");
    muchos.eCentrosCostos = QStringList{QStringLiteral("CC1"), QStringLiteral("CC2"), QStringLiteral("CC3"),
                                        QStringLiteral("CC4")};
    QTest::newRow("a parent with many vouchers") << muchos << "centros_muchos.htm";
}

void ReportCentreSharesTest::pages()
{
    QFETCH(ParametrosListado, p);
    QFETCH(QString, modelo);
    QCOMPARE(m_base.escribir(p), ResultadoListado::Completo);
    QVERIFY(ReportFixture::igualAlModelo(m_base.pagina, modelo));
}

void ReportCentreSharesTest::oneReadPerCentre_data()
{
    QTest::addColumn<ParametrosListado>("p");
    QTest::addColumn<int>("lineas");
    QTest::addColumn<int>("lecturas");
    ParametrosListado padre = ReportFixture::parametros(QStringLiteral("1101"), QStringLiteral("Caja & Bancos"), true, 3);
    QTest::newRow("four centres, one of them without code") << padre << 18 << 4;
    ParametrosListado elegidos = padre;
    elegidos.eCentrosCostos = QStringList{QStringLiteral("CC4"), QStringLiteral("cc4"), QStringLiteral("CC4"),
                                          QStringLiteral("CC9")};
    QTest::newRow("a centre chosen twice is read once") << elegidos << 18 << 3;
    ParametrosListado muchos = ReportFixture::parametros(QStringLiteral("12"), QStringLiteral("OTROS ACTIVOS"), false, 3);
    muchos.pSuc = QStringLiteral("0005");
    QTest::newRow("many vouchers") << muchos << kAnticipos << 3;
    ParametrosListado vacio = padre;
    vacio.FechaDesde = QStringLiteral("01/06/2026");
    vacio.FechaHasta = QStringLiteral("30/06/2026");
    QTest::newRow("no lines, nothing to read") << vacio << 0 << 0;
}

// Each centre's shares are read once for the whole report, however many lines it lists.
void ReportCentreSharesTest::oneReadPerCentre()
{
    QFETCH(ParametrosListado, p);
    QFETCH(int, lineas);
    QFETCH(int, lecturas);
    QCOMPARE(m_base.escribir(p), ResultadoListado::Completo);
    QCOMPARE(int(ReportFixture::leer(m_base.pagina).count("<TR>\r\n")), lineas);
    QCOMPARE(m_base.contar(QStringLiteral("VT_ASIENTOS_CCOSTO1")), lecturas);
}

// A report of a few vouchers among many reads no share of the others.
void ReportCentreSharesTest::aFewVouchersReadTheirSharesAlone()
{
    ParametrosListado p = ReportFixture::parametros(QStringLiteral("12"), QStringLiteral("OTROS ACTIVOS"), false, 3);
    p.pImpHasta = QStringLiteral("60");   // the first six advances
    p.eCentrosCostos = QStringList{QStringLiteral("CC2")};
    QCOMPARE(m_base.escribir(p), ResultadoListado::Completo);
    QCOMPARE(int(ReportFixture::leer(m_base.pagina).count("<TR>\r\n")), 6);
    QStringList lecturas;
    for (const QString& s : m_base.sentencias)
        if (s.contains(QStringLiteral("VT_ASIENTOS_CCOSTO1"), Qt::CaseInsensitive))
            lecturas << s;
    QCOMPARE(lecturas.size(), 1);
    ado::Recordset rs;
    QVERIFY(gDB().AbrirRecordset(lecturas.first(), rs));
    QCOMPARE(rs.RecordCount(), 2);   // advances 1 and 4; the account holds 84 shares of the centre
}

void ReportCentreSharesTest::textsAreFoundAsTheEngineComparesThem_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("iguales");
    QTest::newRow("case and trailing blanks") << "fc  " << "FC" << true;
    QTest::newRow("leading blanks count") << " FC" << "FC" << false;
    QTest::newRow("blanks alone and empty") << "   " << "" << true;
    QTest::newRow("a tab is no blank") << "FC\t" << "FC" << false;
    QTest::newRow("letters beyond ASCII") << "\u00d1and\u00da" << "\u00f1and\u00fa" << true;
    QTest::newRow("accents count") << "\u00e9" << "e" << false;
    QTest::newRow("a sharp s is not two letters") << "stra\u00dfe" << "STRASSE" << false;
    QTest::newRow("the sign of a micro") << "\u00b5" << "\u039c" << true;
    QTest::newRow("beyond the first plane") << QString::fromUcs4(U"\U00010400x") << QString::fromUcs4(U"\U00010428X")
                                            << true;
    QTest::newRow("a title-case letter") << "\u01c5" << "\u01c6" << true;
}

// Two texts have one form exactly when the engine's own comparison takes them as equal.
void ReportCentreSharesTest::textsAreFoundAsTheEngineComparesThem()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, iguales);
    QCOMPARE(sqlcompat::CompareText(a.toUtf8(), b.toUtf8()) == 0, iguales);
    QCOMPARE(report::detalle::TextoComparable(a) == report::detalle::TextoComparable(b), iguales);
}

QTEST_GUILESS_MAIN(ReportCentreSharesTest)
#include "tst_report_centre_shares.moc"
