// The README's table of what the programs read and write (under "Rights.") kept true to the code: every table
// or view a text of the programs names (a string literal under src/) is in it, every one it names is named by
// some text, and one a statement of the programs writes (INSERT, UPDATE, DELETE) stands where the README says
// it is written. A name in a text that is no table the programs reach is excused below, with its reason, and
// only in the file where it stands; an excuse that no longer matches anything fails too.

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The suite's tables and views are named with these prefixes; a name is a whole word (not the tail of
// "@Admin_MA_CUENTAS", not a prefix such as "V_TA_" that a rule completes).
const QString kNombre = QStringLiteral(
    "(?<![A-Za-z0-9_@])((?:MV|VE|VT|V|C|SS|TA|MA|AC|P|STK|CONTROL|CONCCTAS)_[A-Za-z0-9_]*[A-Za-z0-9])(?![A-Za-z0-9_])");

// Matches any name of the suite's prefixes, case-insensitively, so "ve_saldosctaAC" is found too;
// the name is capture 1, and nombresEn upper-cases it.
QRegularExpression nombres()
{
    return QRegularExpression(kNombre, QRegularExpression::CaseInsensitiveOption);
}

// A write is INSERT [INTO], UPDATE or DELETE [FROM] followed by a name, so "DELETE FROM MV_X" and
// "DELETE MV_X" both count; the verb group captures nothing, so the table name stays capture 1.
QRegularExpression escrituras()
{
    return QRegularExpression(QStringLiteral("\\b(?:INSERT\\s+(?:INTO\\s+)?|UPDATE\\s+|DELETE\\s+(?:FROM\\s+)?)")
                                  + kNombre,
                              QRegularExpression::CaseInsensitiveOption);
}

// Upper-casing each capture merges "ma_cuentas" and "MA_CUENTAS" into one entry; a text with no
// match gives an empty set.
QSet<QString> nombresEn(const QString& texto, const QRegularExpression& patron)
{
    QSet<QString> hallados;
    for (auto it = patron.globalMatch(texto); it.hasNext();)
        hallados.insert(it.next().captured(1).toUpper());
    return hallados;
}

// The string literals of a C++ source, comments and character literals left out: "..." with its escapes, and
// raw strings R"d(...)d".
QStringList Textos(const QString& fuente)
{
    // Scans character by character, skipping comments and character literals, and collects the
    // body of each string literal in source order.
    QStringList textos;
    const qsizetype n = fuente.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fuente.at(i);
        const QChar siguiente = i + 1 < n ? fuente.at(i + 1) : QChar();
        // A line comment is skipped to its newline; with no newline left, the rest of the source
        // is comment and the scan ends.
        if (c == u'/' && siguiente == u'/') {
            i = fuente.indexOf(u'\n', i);
            if (i < 0)
                break;
        } else if (c == u'/' && siguiente == u'*') {
            i = fuente.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
        } else if (c == u'\'') {
            // A quote after a digit separates digits (1'000); any other opens a character literal.
            if (i > 0 && fuente.at(i - 1).isDigit())
                continue;
            // Runs to the closing quote, and a backslash skips the character after it, so '\''
            // does not end early and '"' never opens a string.
            for (++i; i < n && fuente.at(i) != u'\''; ++i)
                if (fuente.at(i) == u'\\')
                    ++i;
        } else if (c == u'"' && i > 0 && fuente.at(i - 1) == u'R') {
            const qsizetype abre = fuente.indexOf(u'(', i);
            if (abre < 0)
                break;
            // The delimiter is whatever stands between the quote and '(', so R"x( ... )x" closes
            // at `)x"`, and R"( ... )" closes at `)"`.
            const QString cierre = QLatin1Char(')') + fuente.mid(i + 1, abre - i - 1) + QLatin1Char('"');
            const qsizetype fin = fuente.indexOf(cierre, abre);
            if (fin < 0)
                break;
            textos << fuente.mid(abre + 1, fin - abre - 1);
            // Leaves i on the closing quote so the loop's ++i steps past it.
            i = fin + cierre.size() - 1;
        } else if (c == u'"') {
            QString texto;
            // An escape keeps both the backslash and the character after it, so \" stays in the
            // text and does not close it; an unclosed string runs to the end of the source.
            for (++i; i < n && fuente.at(i) != u'"'; ++i) {
                if (fuente.at(i) == u'\\' && i + 1 < n)
                    texto += fuente.at(i++);
                texto += fuente.at(i);
            }
            textos << texto;
        }
    }
    return textos;
}

// A name in the programs' texts that names no table or view they reach. No names: the whole file.
struct Excusa {
    // Paths relative to src/ with '/' separators, compared exactly with the paths initTestCase
    // builds.
    QStringList archivos;   // under src/
    QStringList nombres;
    // Printed in the failure message when the excuse no longer matches its file.
    const char* porque;
};

const QList<Excusa>& Excusas()
{
    // Built once, on first call, and shared by every lookup and by the excuse test's rows.
    static const QList<Excusa> excusas = {
        {{"core/Configuration.cpp"}, {"C_MODIFICACPRECIO", "V_MODIFICACPRECIO", "SS_BLOQUEOACTIVO"},
         "keys of the configuration table"},
        {{"lookup/Lib_ClsCons3.cpp"}, {"STK_NIVEL1", "STK_NIVEL2", "STK_NIVEL3", "STK_NIVEL4"},
         "keys of the configuration table (the stock-level colours)"},
        {{"reconciliation/engine/ConfiguracionComparacion.cpp"}, {"CONCCTAS_CFG"},
         "the key of an account's comparison settings in the configuration table"},
        {{"reconciliation/FrmConcCuentasDiseno.cpp", "reconciliation/FrmConcCuentasCampos.cpp"}, {"MA_CUENTASCTE"},
         "the account field's lookup name; its lookup reads MA_CUENTAS"},
        {{"dashboard/CamposFiltro.cpp"}, {"VT_V_TA_CPTE"},
         "the number and letter fields' lookup name, which no lookup rule knows: F5 there reads nothing"},
        {{"lookup/DefinicionConsulta.cpp"}, {},
         "the lookup's rules by table name; a rule is reached only for a table a field names, where the field is"},
        {{"lookup/Lib_FrmCons3Tree.cpp"}, {}, "the lookup's tree window, which no window of these programs opens"},
        {{"lookup/MascaraConsulta.cpp"},
         {"V_MA_ARTICULOS", "VT_CLIENTES", "VT_PROVEEDORES", "MA_CONTACTOS", "V_TA_VENDEDORES", "V_TA_TECNICOS",
          "V_MA_MANTENIMIENTOS"},
         "the masks a new mask file gets for the suite's other programs: a lookup takes the mask of the table it "
         "was asked for, and these programs ask for none of these"},
        {{"lookup/SentenciaConsulta.cpp"}, {"VT_CLIENTES", "VT_PROVEEDORES", "V_MA_ARTICULOS", "VT_MA_ARTICULOS"},
         "what a mask of those tables adds (a filter, the articles view)"},
        {{"lookup/AnchosColumnas.cpp"}, {"STK_MA_ARTICULOS", "VT_MA_ARTICULOS"}, "keys of the column-width file"},
        {{"lookup/FiltroBusqueda.cpp", "lookup/Lib_FrmCons3.cpp"}, {"STK_MA_ARTICULOS", "V_MA_ARTICULOS"},
         "an articles lookup told by its text (its filter's column prefixes, its price-class column titles)"},
    };
    return excusas;
}

// Returns the first excuse listing the file whose names include the name; an excuse with an empty
// name list excuses every name in its files.
const Excusa* ExcusaDe(const QString& archivo, const QString& nombre)
{
    for (const Excusa& e : Excusas())
        if (e.archivos.contains(archivo) && (e.nombres.isEmpty() || e.nombres.contains(nombre)))
            return &e;
    return nullptr;
}

// The part of the README under "**Rights.**" up to the next paragraph in bold or the next heading, cut into
// units: each table row, and each sentence of the text around the table.
QStringList UnidadesDeDerechos(const QString& readme)
{
    // Without the marker there are no units, and initTestCase fails on the empty list.
    const qsizetype inicio = readme.indexOf(QLatin1String("**Rights.**"));
    if (inicio < 0)
        return {};
    qsizetype fin = readme.size();
    // The section ends at whichever comes first after the marker: a line starting with "**" or a
    // line starting with "#"; with neither, it runs to the end of the README.
    for (const char* marca : {"\n**", "\n#"}) {
        const qsizetype at = readme.indexOf(QLatin1String(marca), inicio + 1);
        if (at >= 0)
            fin = qMin(fin, at);
    }
    QStringList unidades;
    QString prosa;
    // A line whose trimmed text starts with '|' is one table row and one unit; every other line is
    // joined, with spaces, into a single run of prose.
    for (const QString& linea : readme.mid(inicio, fin - inicio).split(u'\n')) {
        if (linea.trimmed().startsWith(u'|'))
            unidades << linea;
        else
            prosa += linea + QLatin1Char(' ');
    }
    // Cuts the prose after each period followed by whitespace, keeping the period on its sentence:
    // "A writes `X`. B reads `Y`." gives two units.
    unidades << prosa.split(QRegularExpression(QStringLiteral("(?<=\\.)\\s+")), Qt::SkipEmptyParts);
    return unidades;
}

// The names written in backticks in a unit of the README.
QSet<QString> NombresCitados(const QString& unidad)
{
    // Each backtick span is a candidate; entero requires the whole span to be a single name, so
    // `MV_ASIENTOS.fecha` or a quoted statement adds nothing.
    static const QRegularExpression citado(QStringLiteral("`([^`]+)`"));
    static const QRegularExpression entero(QStringLiteral("^") + kNombre + QStringLiteral("$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QSet<QString> citados;
    for (auto it = citado.globalMatch(unidad); it.hasNext();) {
        const QRegularExpressionMatch m = entero.match(it.next().captured(1));
        if (m.hasMatch())
            citados.insert(m.captured(1).toUpper());
    }
    return citados;
}

QString fuentes()
{
    // Empty when the variable is unset, which initTestCase reports before reading anything.
    return qEnvironmentVariable("CONC_SOURCE_DIR");
}

QString leer(const QString& ruta)
{
    QFile f(ruta);
    // A file that cannot be opened reads as empty, so it contributes no texts; an unreadable
    // README yields no units.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

class RightsTableTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textsAreFoundOutsideComments_data();
    void textsAreFoundOutsideComments();
    void everyTableTheProgramsNameIsInTheTable_data();
    void everyTableTheProgramsNameIsInTheTable();
    void everyTableInTheTableIsNamedByThePrograms_data();
    void everyTableInTheTableIsNamedByThePrograms();
    void whatTheProgramsWriteIsSaidToBeWritten_data();
    void whatTheProgramsWriteIsSaidToBeWritten();
    void everyExcuseStillMatches_data();
    void everyExcuseStillMatches();

private:
    QMap<QString, QStringList> m_nombrados;    // name -> the files whose texts name it, unexcused
    QMap<QString, QStringList> m_escritos;     // name -> the files whose statements write it
    QMap<QString, QSet<QString>> m_porArchivo; // file -> every name its texts name
    // Every name cited in backticks anywhere in the Rights section, rows and sentences alike.
    QSet<QString> m_enLaTabla;
    QSet<QString> m_dichosEscritos;            // named in a row or sentence that says "writ..."
};

// QtTest runs this before any _data function, and those functions build their rows from the maps
// filled here.
void RightsTableTest::initTestCase()
{
    QVERIFY2(!fuentes().isEmpty(), "CONC_SOURCE_DIR names the project's source folder");
    const QString src = fuentes() + QStringLiteral("/src");
    for (QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString ruta = it.next();
        // The path under src/ in the same form the excuses use.
        const QString archivo = ruta.mid(src.size() + 1);
        for (const QString& texto : Textos(leer(ruta))) {
            for (const QString& nombre : nombresEn(texto, nombres())) {
                // Excused names are still recorded per file, so everyExcuseStillMatches can see
                // that the excused names are still present.
                m_porArchivo[archivo].insert(nombre);
                if (!ExcusaDe(archivo, nombre) && !m_nombrados[nombre].contains(archivo))
                    m_nombrados[nombre] << archivo;
            }
            // Writes are never excused: a write found in an excused file must still be described
            // as written in the README.
            for (const QString& nombre : nombresEn(texto, escrituras()))
                if (!m_escritos[nombre].contains(archivo))
                    m_escritos[nombre] << archivo;
        }
    }
    // The statements the workbench is built on are found, or the collection itself is broken.
    QVERIFY2(m_escritos.contains(QStringLiteral("MV_CONCILIACION_CAB")), "no statement writing MV_CONCILIACION_CAB");
    // Together with the check above, guards against a scan that finds nothing and lets every later
    // row pass vacuously.
    QVERIFY2(m_nombrados.contains(QStringLiteral("MV_ASIENTOS")), "no text naming MV_ASIENTOS");

    const QStringList unidades = UnidadesDeDerechos(leer(fuentes() + QStringLiteral("/README.md")));
    QVERIFY2(!unidades.isEmpty(), "README.md has no \"**Rights.**\" paragraph");
    for (const QString& unidad : unidades) {
        const QSet<QString> citados = NombresCitados(unidad);
        m_enLaTabla.unite(citados);
        // "writ" catches write, writes and written; every name cited in such a unit counts as
        // described as written, even when the same unit also mentions reads.
        if (unidad.contains(QLatin1String("writ"), Qt::CaseInsensitive))
            m_dichosEscritos.unite(citados);
    }
    QVERIFY2(m_enLaTabla.contains(QStringLiteral("MA_CUENTAS")), "the README's table names no MA_CUENTAS");
}

void RightsTableTest::textsAreFoundOutsideComments_data()
{
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<QStringList>("esperados");

    // The name is found whatever its case and is reported upper-cased.
    QTest::newRow("a statement") << R"(q("SELECT * FROM ve_saldosctaAC WHERE x");)" << QStringList{"VE_SALDOSCTAAC"};
    QTest::newRow("a line comment") << "// FROM MV_ASIENTOS \"MA_CUENTAS\"\nq(\"TA_CCOSTO\");"
                                    << QStringList{"TA_CCOSTO"};
    QTest::newRow("a block comment") << "/* \"MV_ASIENTOS\" */ q(\"TA_CCOSTO\");" << QStringList{"TA_CCOSTO"};
    QTest::newRow("a quote as a character") << R"(c = '"'; q("V_TA_BANCOS"); d = '\''; q("C_MV_CPTE");)"
                                            << QStringList{"C_MV_CPTE", "V_TA_BANCOS"};
    QTest::newRow("an escaped quote") << R"(q("a \" FROM MV_APLICACION");)" << QStringList{"MV_APLICACION"};
    QTest::newRow("a raw string") << "q(R\"x(FROM \"VT_TA_CPTE\" )x\");" << QStringList{"VT_TA_CPTE"};
    QTest::newRow("a digit separator") << R"(n = 1'000; q("MA_CUENTASADIC"); m = 2'0;)"
                                       << QStringList{"MA_CUENTASADIC"};
    // '@' before the prefix means this is the tail of another word, so nothing is found.
    QTest::newRow("the administrator's marker") << R"(q("@Admin_MA_CUENTAS");)" << QStringList{};
    QTest::newRow("a prefix") << R"(q("V_TA_"); q("MA_");)" << QStringList{};
    // The '.' is outside the name's characters, so the column ends the table name.
    QTest::newRow("a column after its table") << R"(q("V_MV_Cpte.impdescuento1 + x");)"
                                              << QStringList{"V_MV_CPTE"};
}

void RightsTableTest::textsAreFoundOutsideComments()
{
    QFETCH(QString, fuente);
    QFETCH(QStringList, esperados);
    QSet<QString> hallados;
    for (const QString& texto : Textos(fuente))
        hallados.unite(nombresEn(texto, nombres()));
    // Sorted because a QSet's order is unspecified; every expected list is given in sorted order.
    QStringList lista = hallados.values();
    lista.sort();
    QCOMPARE(lista, esperados);
}

void RightsTableTest::everyTableTheProgramsNameIsInTheTable_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QStringList>("archivos");
    // QMap iterates in key order, so there is one row per name, in alphabetical order.
    for (auto it = m_nombrados.cbegin(); it != m_nombrados.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void RightsTableTest::everyTableTheProgramsNameIsInTheTable()
{
    QFETCH(QString, nombre);
    QFETCH(QStringList, archivos);
    QVERIFY2(m_enLaTabla.contains(nombre),
             qPrintable(QStringLiteral("%1, named in %2, is missing from the README's table (or give it an excuse "
                                       "here if it names no table the programs reach)")
                            .arg(nombre, archivos.join(QLatin1String(", ")))));
}

void RightsTableTest::everyTableInTheTableIsNamedByThePrograms_data()
{
    QTest::addColumn<QString>("nombre");
    // Sorted so the rows come in a stable order.
    QStringList lista = m_enLaTabla.values();
    lista.sort();
    for (const QString& nombre : lista)
        QTest::newRow(qPrintable(nombre)) << nombre;
}

void RightsTableTest::everyTableInTheTableIsNamedByThePrograms()
{
    QFETCH(QString, nombre);
    QVERIFY2(m_nombrados.contains(nombre),
             qPrintable(QStringLiteral("the README's table lists %1, which no text of the programs names")
                            .arg(nombre)));
}

void RightsTableTest::whatTheProgramsWriteIsSaidToBeWritten_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QStringList>("archivos");
    for (auto it = m_escritos.cbegin(); it != m_escritos.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void RightsTableTest::whatTheProgramsWriteIsSaidToBeWritten()
{
    QFETCH(QString, nombre);
    QFETCH(QStringList, archivos);
    QVERIFY2(m_dichosEscritos.contains(nombre),
             qPrintable(QStringLiteral("%1 is written by %2, and the README does not say it is written")
                            .arg(nombre, archivos.join(QLatin1String(", ")))));
}

void RightsTableTest::everyExcuseStillMatches_data()
{
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QStringList>("excusados");
    QTest::addColumn<QString>("porque");
    // One row for each file of each excuse, so an excuse shared by two files is checked in both.
    for (const Excusa& e : Excusas())
        for (const QString& archivo : e.archivos)
            QTest::newRow(qPrintable(archivo)) << archivo << e.nombres << QString::fromUtf8(e.porque);
}

void RightsTableTest::everyExcuseStillMatches()
{
    QFETCH(QString, archivo);
    QFETCH(QStringList, excusados);
    QFETCH(QString, porque);
    // value() gives an empty set for a file that was never scanned, such as a removed or renamed
    // file, so its excuse fails here.
    const QSet<QString> nombrados = m_porArchivo.value(archivo);
    QVERIFY2(!nombrados.isEmpty(),
             qPrintable(QStringLiteral("%1 names no table any more: drop its excuse (%2)").arg(archivo, porque)));
    // With an empty name list this loop checks nothing, and only the non-empty check above
    // applies.
    for (const QString& nombre : excusados)
        QVERIFY2(nombrados.contains(nombre), qPrintable(QStringLiteral("%1 no longer names %2: drop its excuse (%3)")
                                                            .arg(archivo, nombre, porque)));
}

// Needs no display: only files are read.
QTEST_GUILESS_MAIN(RightsTableTest)
#include "tst_install_rights_table.moc"
