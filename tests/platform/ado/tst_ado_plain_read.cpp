// The read guard of the server road, text by text: each is read as SQL Server and as Oracle read it, and is
// either let through as one reading statement or refused. Where the servers read a text differently (block
// comments nest on SQL Server only, brackets quote names on SQL Server only, q'[...]' literals and the
// f/d number endings are Oracle's, each has words the other does not know), the row says so.

#include "platform/ado/PlainRead.h"

#include <QTest>

using namespace ado;

namespace {

// Used in the rows so each reads as refuse or pass per server instead of as bare true or false.
constexpr bool pass = true;
constexpr bool refuse = false;

} // namespace

// Each row's text goes through IsPlainRead twice, once as SqlServer and once as Oracle. The row
// fixes the expected outcome for each, SQL Server first.
class TestAdoPlainRead : public QObject {
    Q_OBJECT

private slots:
    void guard_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("sqlServer");
        QTest::addColumn<bool>("oracle");
        // Keeps the argument order sql, SQL Server, Oracle in step with the columns added above.
        // Each row needs a distinct name.
        const auto row = [](const char* name, const QString& sql, bool sqlServer, bool oracle) {
            QTest::newRow(name) << sql << sqlServer << oracle;
        };

        // Holes found by probing the server road.
        row("nested comment hides a delete", "SELECT 1 /* /* */ ' */ DELETE FROM X --'", refuse, pass);
        // A lone CR ends the line comment on both servers, so DELETE starts a second statement.
        row("line comment ended by CR", "SELECT 1 --x\rDELETE FROM X", refuse, refuse);
        // Refused on both servers, although only SQL Server has this statement.
        row("disable trigger", "SELECT 1 FROM X DISABLE TRIGGER ALL ON X", refuse, refuse);
        row("enable trigger", "SELECT 1 ENABLE TRIGGER t ON X", refuse, refuse);
        // UPDATETEXT, WRITETEXT and RECEIVE are statements only on SQL Server. On Oracle the guard
        // reads these words as plain names, so the text passes there.
        row("updatetext", "SELECT 1 UPDATETEXT X.T @p 0 NULL 'a'", refuse, pass);
        row("writetext", "SELECT 1 WRITETEXT X.T @p 'a'", refuse, pass);
        row("receive", "SELECT 1 RECEIVE * FROM q", refuse, pass);
        // A call escape runs a procedure, so it is refused on both servers even when it stands
        // alone.
        row("odbc call escape", "SELECT 1 {call sp_x}", refuse, refuse);
        row("odbc call escape alone", "{call sp_x}", refuse, refuse);
        // Oracle has no binary literal: "0xTRUNCATE" is the number 0 and the name xTRUNCATE there.
        row("word glued to a binary literal", "SELECT 0x=0xTRUNCATE TABLE X", refuse, pass);
        // "1e" has no exponent digits. Both servers end the number at the e, so DELETE is read as
        // a word of its own.
        row("word glued to a bare exponent", "SELECT 1=1eDELETE FROM X", refuse, refuse);
        // GO as an alias is just a name on both servers.
        row("go as a column name", "SELECT 1 AS go", pass, pass);
        row("nested comment holding delete", "SELECT 1 /* a /* nested */ delete */ AS n", pass, refuse);

        // Braces are read as the server reads them, marks between the words it judges: the server is handed the
        // judged text, and whatever a driver would rewrite never reaches it (tst_ado_server_text). Dropping the
        // braces and keyword, as FreeTDS would, joins these into a comment, a word or a literal; the server
        // joins nothing.
        row("an escape the driver would drop into a line comment", "SELECT 1 -{d }- '\nDELETE FROM X --'", pass, pass);
        row("an escape the driver would drop into a block comment", "SELECT 1 /{d }* ' */ DELETE FROM X /* '*{t }/",
            pass, pass);
        row("an escape the driver would drop into a comment before a drop", "SELECT 1 -{ts }- '\nDROP TABLE X --'",
            pass, pass);
        row("an escape the driver would drop into a comment before a truncate",
            "SELECT 1 -{oj }- '\nTRUNCATE TABLE X --'", pass, pass);
        row("an escape the driver would drop into a comment before an exec", "SELECT 1 -{escape }- '\nEXEC sp_x --'",
            pass, pass);
        row("a filter with an escape the driver would drop into a comment",
            "SELECT * FROM MA_CUENTAS WHERE 1=1 -{d }- '\nDELETE FROM MA_CUENTAS --'", pass, pass);
        // The server sees DE, then an escape, then LETE, never the word DELETE, so nothing is
        // joined.
        row("an escape the driver would join into a write word", "SELECT 1 AS a DE{d }LETE FROM X", pass, pass);
        row("an escape the driver would join two literals with", "SELECT 'a'{d }'b' FROM t", pass, pass);
        row("an escape the driver would join a number and a word with", "SELECT 1{d } FROM t", pass, pass);
        row("an escape inside a comment that nests on SQL Server only", "SELECT 1 /* /* */ *{d }/ DELETE FROM X --*/",
            pass, refuse);
        // On Oracle the braces lie inside the q'[ ]' literal. On SQL Server they lie inside the
        // ordinary literal that starts at the quote after q.
        row("an escape inside an Oracle literal", "SELECT q'[ -{d }- ]' FROM dual", pass, pass);
        row("a line comment and an escape before a line break, then a delete in a literal",
            "SELECT 1 /* /* */ ' */ -- ' {d \n' \nDELETE FROM X --'", pass, pass);
        // The escape ends at its brace, so the DELETE after it is outside everything and refused
        // on both servers.
        row("a delete after an escape, outside any literal", "SELECT 1 {d '2026-01-01'} DELETE FROM X", refuse, refuse);
        // Escapes next to parentheses and comparison operators are read as values inside the read.
        row("escapes between blanks and operators",
            "SELECT {fn UCASE(a)} FROM t WHERE d >= {d '2026-01-01'} AND (d<{ts '2026-02-01 00:00:00'})", pass, pass);
        // Braces inside literals, quoted or bracketed names, and comments are never read as
        // escapes.
        row("braces in literals", "SELECT '-{d }-', N'/{t }*', 'a}b{c' FROM t WHERE x <> '}'", pass, pass);
        row("braces in a quoted name", "SELECT \"-{d }-\" FROM t", pass, pass);
        row("braces in a bracketed name", "SELECT [-{d }-] FROM t", pass, pass);
        row("braces in a comment between blanks", "SELECT 1 /* { d } */ FROM t -- {x}", pass, pass);

        // Line comments end at LF or CR LF only: any other line break a server may or may not take.
        row("line comment ended by a paragraph separator", QStringLiteral("SELECT 1 --x\u2029' \nDELETE FROM X --'"),
            refuse, refuse);
        // If U+0085 ends the comment, the quote after it opens a literal that the final --'
        // closes, and the text holds no DELETE. If it does not, the comment runs to LF and DELETE
        // runs. The two readings disagree, so the text is refused.
        row("line comment ended by a next line", QStringLiteral("SELECT 1 --x\u0085' \nDELETE FROM X --'"), refuse,
            refuse);
        // The same double reading as the row above, with VT, FF, a lone CR and U+2028 as the
        // break. Each is refused on both servers.
        row("line comment ended by a vertical tab", "SELECT 1 --x\v' \nDELETE FROM X --'", refuse, refuse);
        row("line comment ended by a form feed", "SELECT 1 --x\f' \nDELETE FROM X --'", refuse, refuse);
        row("line comment ended by a lone CR, then a quote", "SELECT 1 --x\r' \nDELETE FROM X --'", refuse, refuse);
        row("line comment with a line separator, then a quote",
            QStringLiteral("SELECT 1 --x\u2028' \nDELETE FROM X --'"), refuse, refuse);
        // CR LF and LF are the two breaks both servers agree end a line comment, so FROM t is read
        // as the rest of the query.
        row("line comment ended by CR LF before the rest", "SELECT a -- x\r\nFROM t", pass, pass);
        row("line comment ended by LF before the rest", "SELECT a -- x\nFROM t", pass, pass);

        // A sequence's next value, quoted as the pseudocolumn.
        row("quoted next value", "SELECT s.\"NEXTVAL\" FROM dual", pass, refuse);
        row("quoted next value in small letters", "SELECT s.\"nextval\" FROM dual", pass, refuse);
        row("quoted current value", "SELECT s.\"CURRVAL\" FROM dual", pass, pass);

        // Texts refused or let through before.
        row("truncate", "SELECT k FROM cab WHERE 1=1 TRUNCATE TABLE cab", refuse, refuse);
        row("exec()", "SELECT k FROM cab EXEC('DELETE FROM cab')", refuse, refuse);
        row("sp_executesql", "SELECT k FROM cab EXECUTE sp_executesql N'DELETE FROM cab'", refuse, refuse);
        row("with delete", "WITH x AS (SELECT k FROM cab) DELETE FROM cab", refuse, refuse);
        row("update in a subquery", "SELECT k FROM cab WHERE k IN (SELECT 1 UPDATE cab SET nota='x')", refuse, refuse);
        row("drop", "SELECT 1 DROP TABLE cab", refuse, refuse);
        row("into in a subquery", "SELECT * FROM (SELECT k INTO copia FROM cab) t", refuse, refuse);
        row("bulk insert", "SELECT 1 BULK INSERT cab FROM '/tmp/x'", refuse, refuse);
        // BACKUP, OPENROWSET and SHUTDOWN are words only SQL Server acts on, so Oracle lets them
        // through.
        row("backup", "SELECT 1 BACKUP DATABASE d TO DISK='/tmp/d'", refuse, pass);
        row("openrowset", "SELECT * FROM OPENROWSET('SQLNCLI', 'x', 'SELECT 1')", refuse, pass);
        row("shutdown", "SELECT 1 SHUTDOWN", refuse, pass);
        // On Oracle brackets do not quote, so [DELETE] leaves the word DELETE bare, and the text
        // is refused there.
        row("keyword-like names", "SELECT UPDATE_DATE, [DELETE], \"SET\" FROM cab", pass, refuse);
        row("keywords in texts", "SELECT 'DELETE FROM cab; DROP' AS t FROM cab WHERE nota <> 'EXEC x'", pass, pass);
        row("keywords in comments", "SELECT k /* DROP TABLE cab */ FROM cab -- TRUNCATE", pass, pass);
        row("with read", "WITH x AS (SELECT k FROM cab) SELECT k FROM x", pass, pass);
        // Reads that could not run as plain statements, and both servers refuse them: a second
        // statement after ;, a write, a bare filter, SELECT INTO.
        row("a second statement after ;", "SELECT k FROM cab; DELETE FROM cab", refuse, refuse);
        row("a write", "DELETE FROM cab", refuse, refuse);
        row("a filter carrying a statement", "1=1; DELETE FROM cab; --", refuse, refuse);
        row("select into", "SELECT k INTO copia FROM cab", refuse, refuse);
        // Each of these words starts a statement on both servers, so whatever follows the read is
        // refused.
        row("merge", "SELECT 1 MERGE t USING u ON t.a = u.a WHEN MATCHED THEN DELETE", refuse, refuse);
        row("create", "SELECT 1 CREATE TABLE t (a INT)", refuse, refuse);
        row("alter", "SELECT 1 ALTER TABLE t ADD b INT", refuse, refuse);
        row("grant", "SELECT 1 GRANT SELECT ON t TO u", refuse, refuse);
        row("revoke", "SELECT 1 REVOKE SELECT ON t FROM u", refuse, refuse);
        row("deny", "SELECT 1 DENY SELECT ON t TO u", refuse, refuse);
        row("declare", "SELECT 1 DECLARE @x INT", refuse, refuse);
        row("set", "SELECT 1 SET NOCOUNT ON", refuse, refuse);
        // USE through OPENXML are SQL Server's alone; Oracle reads them as names and passes the
        // text.
        row("use", "SELECT 1 USE master", refuse, pass);
        row("waitfor", "SELECT x FROM t WHERE 1=1 WAITFOR DELAY '0:0:5'", refuse, pass);
        row("restore", "SELECT 1 RESTORE DATABASE d FROM DISK='/tmp/d'", refuse, pass);
        row("dbcc", "SELECT 1 DBCC CHECKDB", refuse, pass);
        row("kill", "SELECT 1 KILL 52", refuse, pass);
        row("reconfigure", "SELECT 1 RECONFIGURE", refuse, pass);
        row("checkpoint", "SELECT 1 CHECKPOINT", refuse, pass);
        row("opendatasource", "SELECT * FROM OPENDATASOURCE('SQLNCLI', 'x').d.dbo.t", refuse, pass);
        row("openquery", "SELECT * FROM OPENQUERY(srv, 'SELECT 1')", refuse, pass);
        row("openxml", "SELECT * FROM OPENXML(@h, '/r')", refuse, pass);

        // More statements hidden in a read.
        row("two reads after ;", "SELECT 1; SELECT 2", refuse, refuse);
        // SQL Server runs a batch without ";", so a SELECT after a complete read is a second
        // statement, whether on the same line or the next.
        row("two reads without ;", "SELECT 1 SELECT 2", refuse, refuse);
        row("two reads on two lines", "SELECT 1\r\nSELECT 2", refuse, refuse);
        row("a read in parentheses, then another", "(SELECT 1) SELECT 2", refuse, refuse);
        // After a value, a parenthesized query cannot be an operand or a call, so the server
        // starts a new statement with it.
        row("a parenthesized read after a value", "SELECT 1 (SELECT 2)", refuse, refuse);
        row("a parenthesized read after a text", "SELECT 'a' (SELECT 2)", refuse, refuse);
        row("a read after the main query of a with", "WITH x AS (SELECT 1 a) SELECT a FROM x SELECT 2", refuse, refuse);
        row("a read after a parenthesized main query", "WITH x AS (SELECT 1 a) (SELECT a FROM x) SELECT 2", refuse, refuse);
        // A query in parentheses where no operand may come: the server ends the statement before it.
        row("a parenthesized read after is null", "SELECT a FROM t WHERE b IS NULL (SELECT 2)", refuse, refuse);
        // IS NOT NULL, like IS NULL, takes no operand after it, so the "(" begins a new statement.
        row("a parenthesized read after is not null", "SELECT a FROM t WHERE b IS NOT NULL (SELECT 2)", refuse, refuse);
        // The inner read names a login table, which shows that any read can be slipped in this
        // way.
        row("a parenthesized read after desc", "SELECT 1 AS a ORDER BY a DESC (SELECT name FROM sys.sql_logins)",
            refuse, refuse);
        row("a parenthesized read after asc", "SELECT a FROM t ORDER BY a ASC (SELECT 2)", refuse, refuse);
        // After an alias, with AS or without, for a column or for a table, the parenthesis opens a
        // new statement.
        row("a parenthesized read on the line after an alias", "SELECT 1 AS a\n(SELECT 2)", refuse, refuse);
        row("a parenthesized read after an alias without as", "SELECT 1 a (SELECT 2)", refuse, refuse);
        row("a parenthesized read after a column's alias", "SELECT a b (SELECT 2)", refuse, refuse);
        row("a parenthesized read after a table's alias", "SELECT a FROM t x (SELECT 2)", refuse, refuse);
        // These functions take no parentheses, so "(" after them cannot hold their arguments.
        row("a parenthesized read after current_user", "SELECT CURRENT_USER (SELECT 2)", refuse, refuse);
        row("a parenthesized read after system_user", "SELECT SYSTEM_USER (SELECT 2)", refuse, refuse);
        row("a parenthesized read after current_timestamp", "SELECT a FROM t WHERE d < CURRENT_TIMESTAMP (SELECT 2)",
            refuse, refuse);
        // END closes the CASE, ONLY ends the FETCH clause and t.* ends the column, so each "("
        // after them starts a statement.
        row("a parenthesized read after a case", "SELECT CASE WHEN a = 1 THEN 1 END (SELECT 2) FROM t", refuse, refuse);
        row("a parenthesized read after fetch", "SELECT a FROM t ORDER BY a OFFSET 0 ROWS FETCH NEXT 5 ROWS ONLY (SELECT 2)",
            refuse, refuse);
        row("a parenthesized read after every column", "SELECT t.* (SELECT 2) FROM t", refuse, refuse);
        // An extra pair of parentheses, or a CTE inside them, does not turn the second read into
        // an operand.
        row("a read in two parentheses after a value", "SELECT 1 ((SELECT 2))", refuse, refuse);
        row("a read in two parentheses after an alias", "SELECT 1 AS a ((SELECT 2))", refuse, refuse);
        row("a read in two parentheses after null", "SELECT a FROM t WHERE b IS NULL ((SELECT 2))", refuse, refuse);
        row("a read with a CTE after an alias", "SELECT 1 AS a (WITH x AS (SELECT 1 AS b) SELECT b FROM x)", refuse,
            refuse);
        // "first" is an alias here, not the FIRST of FETCH FIRST, so the read after it still
        // starts a new statement.
        row("a parenthesized read after an alias named like a clause", "SELECT 1 first (SELECT 2)", refuse, refuse);
        // A label: the statement it names runs after the read, as a second one.
        row("a label on the line after a read", "SELECT 1\nlbl: (SELECT 2)", refuse, refuse);
        // A label, bracketed or not, with a blank before the colon or glued to what follows,
        // introduces a second statement on both servers.
        row("a label before a read on its own", "SELECT 1\nlbl: SELECT 2", refuse, refuse);
        row("a label with a blank before its colon", "SELECT 1\nlbl : (SELECT 2)", refuse, refuse);
        row("a label glued to what follows", "SELECT 1 lbl:SELECT 2", refuse, refuse);
        row("a label after a filter", "SELECT a FROM t WHERE b = 1 lbl: (SELECT name FROM sys.sql_logins)", refuse,
            refuse);
        row("a label in brackets", "SELECT 1\n[lbl]: (SELECT 2)", refuse, refuse);
        row("a label first", "lbl: SELECT 1", refuse, refuse);
        // A third colon after :: is refused on both servers.
        row("a colon after a double colon", "SELECT 1 a:::b", refuse, refuse);
        // :: calls a type's method, or an old table function, on SQL Server only. Oracle has no
        // such reading and refuses.
        row("a type's method", "SELECT geography::Point(1, 2, 4326) AS p", pass, refuse);
        row("an old table function", "SELECT * FROM ::fn_helpcollations()", pass, refuse);
        // ":b1" is a bind variable on Oracle only. A colon standing apart from its name is refused
        // on both servers.
        row("a bind variable", "SELECT a FROM t WHERE b = :b1", refuse, pass);
        row("a bind variable's colon alone", "SELECT a FROM t WHERE b = : b1", refuse, refuse);
        // Colons inside literals do not count as labels.
        row("colons in a literal", "SELECT a FROM t WHERE h = '10:30' AND x = 'lbl: SELECT 2'", pass, pass);
        // On SQL Server a GO line ends the batch, with or without a count, so it is refused.
        // Oracle reads GO as a name. The DELETE after GO is refused on both.
        row("go line", "SELECT 1\nGO", refuse, pass);
        row("go line with a count", "SELECT 1\n  GO 5\n", refuse, pass);
        row("go line then a write", "SELECT 1\nGO\nDELETE FROM t", refuse, refuse);
        // A call escape with a result, or with blanks inside the braces, is still a call. An
        // escape keyword the guard does not know is refused too.
        row("call escape with a result", "SELECT 1 {?= call f(1)}", refuse, refuse);
        row("call escape with blanks", "SELECT 1 { CALL sp_x }", refuse, refuse);
        row("unknown escape", "SELECT {x 1}", refuse, refuse);
        // Refused on both servers.
        row("for update", "SELECT * FROM t FOR UPDATE", refuse, refuse);
        row("commit", "SELECT 1 COMMIT", refuse, refuse);
        row("rollback", "SELECT 1 ROLLBACK", refuse, refuse);
        row("begin transaction", "SELECT 1 BEGIN TRANSACTION", refuse, refuse);
        row("a block", "SELECT 1 BEGIN DELETE FROM t END", refuse, refuse);
        row("if", "SELECT 1 IF 1=1 SELECT 2", refuse, refuse);
        // Control-of-flow, cursor, messaging and transaction words that only SQL Server runs.
        // Oracle reads each as a name.
        row("while", "SELECT 1 WHILE 1=1 BREAK", refuse, pass);
        row("goto", "SELECT 1 GOTO fin", refuse, pass);
        row("return", "SELECT 1 RETURN", refuse, pass);
        row("print", "SELECT 1 PRINT 'x'", refuse, pass);
        row("raiserror", "SELECT 1 RAISERROR('x', 16, 1)", refuse, pass);
        row("throw", "SELECT 1 THROW 50000, 'x', 1", refuse, pass);
        row("save tran", "SELECT 1 SAVE TRAN s", refuse, pass);
        row("dump", "SELECT 1 DUMP TRAN d WITH NO_LOG", refuse, pass);
        row("cursor open", "SELECT 1 OPEN c", refuse, pass);
        row("cursor fetch", "SELECT 1 FETCH NEXT FROM c", refuse, pass);
        row("cursor deallocate", "SELECT 1 DEALLOCATE c", refuse, pass);
        row("send", "SELECT 1 SEND ON CONVERSATION @h", refuse, pass);
        row("end conversation", "SELECT 1 END CONVERSATION @h", refuse, pass);
        row("add signature", "SELECT 1 ADD SIGNATURE TO p BY CERTIFICATE c", refuse, pass);
        row("revert", "SELECT 1 REVERT", refuse, pass);
        // Each server's way of taking a sequence's next value is refused only on that server.
        row("sequence, SQL Server", "SELECT NEXT VALUE FOR s", refuse, pass);
        row("sequence, Oracle", "SELECT s.NEXTVAL FROM dual", pass, refuse);
        // Statements only Oracle runs. SQL Server reads the words as aliases and names, so the
        // text passes there.
        row("lock table", "SELECT a FROM t LOCK TABLE t IN EXCLUSIVE MODE", pass, refuse);
        row("call", "SELECT 1 FROM t CALL p()", pass, refuse);
        // CALL standing first is not a read on either server.
        row("call alone", "CALL p()", refuse, refuse);
        row("rename", "SELECT 1 FROM t RENAME t TO u", pass, refuse);
        row("comment on", "SELECT 1 FROM t COMMENT ON TABLE t IS 'x'", pass, refuse);
        row("analyze", "SELECT 1 FROM t ANALYZE TABLE t COMPUTE STATISTICS", pass, refuse);
        row("purge", "SELECT 1 FROM t PURGE RECYCLEBIN", pass, refuse);
        row("savepoint", "SELECT 1 FROM t SAVEPOINT a", pass, refuse);
        // AUDIT and EXPLAIN are refused on both servers.
        row("audit", "SELECT 1 FROM t AUDIT SELECT ON t", refuse, refuse);
        row("explain", "SELECT 1 FROM t EXPLAIN PLAN FOR SELECT 1 FROM t", refuse, refuse);
        // PL/SQL functions and blocks are refused even when they contain only reads.
        row("inline function", "WITH FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END; SELECT f FROM dual", refuse, refuse);
        row("a block alone", "BEGIN NULL; END;", refuse, refuse);
        row("a block reading into", "DECLARE x NUMBER; BEGIN SELECT 1 INTO x FROM dual; END;", refuse, refuse);
        // A VALUES list on its own is refused on both servers.
        row("values", "VALUES (1)", refuse, refuse);
        row("select into a temporary table", "SELECT a INTO #t FROM u", refuse, refuse);
        row("a literal, then a write", "SELECT a FROM t WHERE a = ';' ; DELETE FROM t", refuse, refuse);
        // A doubled quote ends the literal at the last quote, so DELETE sits outside it.
        row("a doubled quote, then a write", "SELECT 'it''s' DELETE FROM t", refuse, refuse);
        // A word glued to the end of a literal, a name or a number still counts as a word.
        row("a word glued to a literal", "SELECT N'x'DELETE FROM t", refuse, refuse);
        row("a word glued to a bracketed name", "SELECT [a]DELETE FROM t", refuse, refuse);
        row("a word glued to a quoted name", "SELECT \"a\"DELETE FROM t", refuse, refuse);
        row("a word glued to a number and a point", "SELECT 1.DELETE FROM t", refuse, refuse);
        row("a word glued to an exponent", "SELECT 1e5DELETE FROM t", refuse, refuse);
        // On Oracle, as with 0xTRUNCATE, this is the number 0 and the name xDELETE.
        row("a word read from inside a binary literal", "SELECT 0xDELETE FROM t", refuse, pass);
        row("exec glued to a bare exponent", "SELECT 1eEXEC('x')", refuse, refuse);
        // The f and d endings close the number on Oracle, so DELETE is a word there. SQL Server
        // reads 1fDELETE as the number 1 with the alias fDELETE.
        row("a word glued to a float ending", "SELECT 1fDELETE FROM t", pass, refuse);
        row("a word glued to a double ending", "SELECT 2dDELETE FROM t", pass, refuse);
        // Any blank, including a tab, a no-break space or U+2028, separates words, so DELETE still
        // counts.
        row("a tab before a write", "SELECT 1\tDELETE FROM t", refuse, refuse);
        row("a no-break blank before a write", QStringLiteral("SELECT 1\u00a0DELETE FROM t"), refuse, refuse);
        row("a line separator before a write", QStringLiteral("SELECT 1\u2028DELETE FROM t"), refuse, refuse);
        row("line comment ended by a line separator", QStringLiteral("SELECT 1 --x\u2028DELETE FROM t"), refuse, refuse);
        row("line comment ended by LF", "SELECT 1 --x\nDELETE FROM t", refuse, refuse);
        row("line comment ended by CR LF", "SELECT 1 -- x\r\nDROP TABLE t", refuse, refuse);
        row("a line comment does not hide a comment's end", "SELECT 1 /* -- */ DELETE FROM t", refuse, refuse);
        row("a block comment does not run past a line comment", "SELECT 1 -- /*\nDELETE FROM t */", refuse, refuse);
        row("a comment closed twice", "SELECT 1 /* x */ */ DELETE FROM t", refuse, refuse);
        // On Oracle the whole q'{ ... }' is one literal. On SQL Server q is a name, ' x' is a
        // literal, and DELETE lies outside it.
        row("Oracle literal hides a delete from Oracle only", "SELECT q'{ x' DELETE FROM t '}' FROM dual", refuse, pass);
        row("Oracle literal with a quote inside", "SELECT q'[it's DELETE]' FROM dual", refuse, pass);
        row("Oracle national literal", "SELECT nq'<a'b>' FROM dual", refuse, pass);
        row("Oracle literal, then a write", "SELECT q'[x]' DELETE FROM t", refuse, refuse);
        // These two depend on Oracle's q'...' rules: q glued to a number, and a blank used as
        // delimiter. Oracle refuses both, while SQL Server lets them through.
        row("Oracle literal glued to a number", "SELECT 1q'[ ' ]' DELETE FROM t --'", pass, refuse);
        row("Oracle literal with a blank delimiter", "SELECT q' x ' FROM dual", pass, refuse);
        // MINUS joins reads on Oracle. SQL Server does not know it, so the SELECT after it is a
        // second statement.
        row("a minus between two reads", "SELECT 1 FROM dual MINUS SELECT 2 FROM dual", refuse, pass);
        // SQL Server reads FETCH without OFFSET as the cursor statement, which is refused just as
        // "cursor fetch" is.
        row("fetch first without offset", "SELECT a FROM t FETCH FIRST 5 ROWS ONLY", refuse, pass);

        // Texts left open.
        row("an open comment", "SELECT 1 /* unterminated", refuse, refuse);
        row("an open nested comment", "SELECT 1 /* /* */", refuse, pass);
        row("an open literal", "SELECT 'unterminated", refuse, refuse);
        row("an open quoted name", "SELECT \"unterminated", refuse, refuse);
        // Oracle does not quote with brackets, so the "[" leaves nothing open there.
        row("an open bracketed name", "SELECT [unterminated", refuse, pass);
        row("an open parenthesis", "SELECT (1", refuse, refuse);
        row("a parenthesis closed too often", "SELECT 1)", refuse, refuse);
        // A text with nothing to read, whether empty, only a comment or only a semicolon, is
        // refused.
        row("empty", "", refuse, refuse);
        row("only a comment", "   -- nada", refuse, refuse);
        row("only a semicolon", ";", refuse, refuse);

        // Honest reads.
        row("unions", "SELECT * FROM t WHERE a = 1 UNION ALL SELECT * FROM u", pass, pass);
        row("except", "SELECT 1 EXCEPT SELECT 2", pass, pass);
        row("intersect", "SELECT 1 INTERSECT SELECT 2", pass, pass);
        row("parenthesized union", "(SELECT 1) UNION (SELECT 2)", pass, pass);
        row("subqueries", "SELECT * FROM (SELECT a FROM t) x WHERE EXISTS (SELECT 1 FROM u WHERE u.a = x.a)", pass, pass);
        row("scalar subquery", "SELECT (SELECT MAX(a) FROM t) AS m", pass, pass);
        row("a union in a subquery", "SELECT a FROM t WHERE a IN (SELECT b FROM u UNION SELECT c FROM v)", pass, pass);
        row("two CTEs with columns", "WITH x(a) AS (SELECT 1), y AS (SELECT a FROM x) SELECT * FROM y", pass, pass);
        row("a CTE and a parenthesized main query", "WITH x AS (SELECT 1 AS a) (SELECT a FROM x)", pass, pass);
        row("recursive CTE", "WITH r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 5) SELECT n FROM r", pass, pass);
        // Semicolons before and after a single statement do not count as a second one.
        row("semicolons around", ";WITH x AS (SELECT 1 AS a) SELECT a FROM x;", pass, pass);
        row("a CTE in a subquery", "SELECT * FROM (WITH x AS (SELECT 1 a FROM dual) SELECT a FROM x)", pass, pass);
        row("xml namespaces", "WITH XMLNAMESPACES ('urn:x' AS ns) SELECT 1 AS a", pass, pass);
        row("go inside a text", "SELECT 'x' + CHAR(10) + 'GO' AS t", pass, pass);
        // GO that shares its line with other text is a name.
        row("go as a column on its line", "SELECT a,\ngo FROM t", pass, pass);
        row("go in brackets", "SELECT 1 AS [go]", pass, pass);
        // On SQL Server "]]" is a bracket inside a name. On Oracle brackets do not quote, so
        // delete, update and insert are bare words there.
        row("bracketed names holding write words", "SELECT [delete], [update]], set] FROM [insert into]", pass, refuse);
        row("quoted names holding write words", "SELECT \"delete\" FROM \"drop\"", pass, pass);
        row("a doubled quote in a quoted name", "SELECT \"a\"\"b\" FROM t", pass, pass);
        row("a national text holding a write", "SELECT a FROM t WHERE b = N'DELETE FROM t; --'", pass, pass);
        // The -- after 'a' starts a comment that hides the rest, including DELETE.
        row("a comment after a quote", "SELECT a FROM t WHERE x = 'a' OR 1=1 --' DELETE FROM t", pass, pass);
        row("Oracle hint", "SELECT /*+ FULL(t) */ a FROM t", pass, pass);
        row("a comment with a letter beyond ASCII", "SELECT 1 /* ñandú */ FROM t", pass, pass);
        row("words that begin like write words", "SELECT UPDATED, DELETED_AT, INTO_X, EXECUTOR, SETTING FROM t", pass, pass);
        row("a column named like a write", "SELECT 1 AS delete_flag", pass, pass);
        row("case", "SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END AS c FROM t", pass, pass);
        row("group by and having", "SELECT a FROM t GROUP BY a HAVING COUNT(*) > 1", pass, pass);
        row("window", "SELECT ROW_NUMBER() OVER (PARTITION BY a ORDER BY b) FROM t", pass, pass);
        row("order by a subquery", "SELECT a FROM t AS x WHERE x.a IN (SELECT a FROM u) ORDER BY (SELECT NULL)", pass, pass);
        row("offset and fetch", "SELECT a FROM t ORDER BY a OFFSET 0 ROWS FETCH NEXT 5 ROWS ONLY", pass, pass);
        row("pivot", "SELECT * FROM t PIVOT (SUM(v) FOR k IN ([a], [b])) p", pass, pass);
        row("a trailing semicolon", "SELECT 1 ;", pass, pass);
        row("trailing semicolons and a comment", "SELECT a FROM t;; -- fin", pass, pass);
        row("top and distinct", "SELECT DISTINCT TOP 5 a FROM t", pass, pass);
        row("names beyond ASCII", "SELECT año, descripción FROM señas", pass, pass);
        row("money literal", "SELECT * FROM t WHERE a = $1.50", pass, pass);
        row("temporary table", "SELECT #t.a FROM #t", pass, pass);
        row("variable", "SELECT @@ROWCOUNT", pass, pass);
        row("escape clause", "select * from cab where nota like 'x!%' escape '!'", pass, pass);
        row("for xml", "SELECT CAST(a AS VARCHAR(10)) FROM t FOR XML PATH('')", pass, pass);
        row("table hint and option", "SELECT x FROM t WITH (NOLOCK) OPTION (MAXDOP 1)", pass, pass);
        row("a semicolon in a text", "SELECT * FROM t WHERE c LIKE '%;%'", pass, pass);
        row("flashback query", "SELECT 1 FROM t AS OF TIMESTAMP SYSDATE - 1", pass, pass);
        row("database link", "SELECT * FROM t@remote", pass, pass);
        row("connect by", "SELECT 1 FROM dual CONNECT BY LEVEL <= 5", pass, pass);
        row("odbc function and date escapes", "SELECT {fn UCASE(nombre)} FROM t WHERE f > {d '2026-01-01'}", pass, pass);
        row("odbc outer join escape", "SELECT * FROM {oj t LEFT OUTER JOIN u ON t.a = u.a}", pass, pass);
        row("union ordered", "SELECT 1 UNION SELECT 2 ORDER BY 1", pass, pass);
        // After TOP, or after a function name, a parenthesis holds an operand or arguments, so the
        // subquery inside is part of the read.
        row("top with a subquery", "SELECT TOP (SELECT 1) a FROM t", pass, pass);
        row("a function call holding a subquery", "SELECT ISNULL((SELECT MAX(a) FROM t), 0) AS m", pass, pass);
        row("a call of a schema's function holding a subquery", "SELECT [dbo].[f]((SELECT 1)) FROM t", pass, pass);
        row("a call after top holding a subquery", "SELECT TOP 5 ISNULL((SELECT 1), 0) AS a FROM t", pass, pass);
        row("a call after a parenthesized top holding a subquery", "SELECT TOP (5) COALESCE((SELECT 1), 0) FROM t",
            pass, pass);
        row("a call after top percent", "SELECT TOP 5 PERCENT ISNULL((SELECT 1), 0) FROM t", pass, pass);
        row("a cast of a subquery", "SELECT CAST((SELECT 1) AS VARCHAR(10)) AS c", pass, pass);
        row("a subquery times a column", "SELECT a * (SELECT 2) FROM t", pass, pass);
        row("a subquery after every column", "SELECT *, (SELECT 2) FROM t", pass, pass);
        row("not exists", "SELECT a FROM t WHERE NOT EXISTS (SELECT 1 FROM u)", pass, pass);
        row("a comparison with any", "SELECT a FROM t WHERE a > ANY (SELECT b FROM u) OR a = ALL (SELECT c FROM v)",
            pass, pass);
        row("a subquery after then and else", "SELECT CASE WHEN a IS NULL THEN (SELECT 1) ELSE (SELECT 2) END FROM t",
            pass, pass);
        row("a subquery after between and and", "SELECT a FROM t WHERE a BETWEEN (SELECT 1) AND (SELECT 2)", pass, pass);
        row("a subquery after like", "SELECT a FROM t WHERE a LIKE (SELECT p FROM u)", pass, pass);
        row("a subquery in a join and its condition",
            "SELECT a FROM t JOIN (SELECT b FROM u) x ON (SELECT 1) = 1 WHERE a IS NULL", pass, pass);
        row("cross apply", "SELECT a FROM t CROSS APPLY (SELECT b FROM u WHERE u.a = t.a) x", pass, pass);
        row("outer apply", "SELECT a FROM t OUTER APPLY (SELECT TOP 1 b FROM u) x", pass, pass);
        row("a union of a parenthesized read", "SELECT 1 UNION ALL (SELECT 2)", pass, pass);
        row("a subquery after having", "SELECT a FROM t GROUP BY a HAVING (SELECT 1) = 1", pass, pass);
        // A parenthesized condition after IS NULL follows AND, so it is an operand and not a new
        // statement.
        row("a parenthesized filter after null", "SELECT a FROM t WHERE b IS NULL AND (c = 1 OR d = 2)", pass, pass);
        row("order by desc, then a union", "(SELECT TOP 1 a FROM t ORDER BY a DESC) UNION (SELECT 2)", pass, pass);
        row("an escape's function holding a subquery", "SELECT {fn UCASE((SELECT a FROM t))}", pass, pass);
        row("fetch next with a subquery", "SELECT a FROM t ORDER BY a OFFSET 0 ROWS FETCH NEXT (SELECT 5) ROWS ONLY",
            pass, pass);
        row("a collection of a subquery, Oracle", "SELECT * FROM TABLE(SELECT c FROM t)", pass, pass);
        row("a multiset, Oracle", "SELECT CAST(MULTISET(SELECT a FROM t) AS tt) FROM dual", pass, pass);

        // The program's own reads, as it writes them and as the Oracle translation leaves them.
        row("number glued to and", "SELECT COUNT(*) FROM t WHERE len(cuenta)<=6and(cuenta like '1%')", pass, pass);
        // The program's own reads must pass on both servers, with their odd spacing, bracketed
        // names, date texts and padded keys.
        row("balance", "Select sum(isnull(saldo,0)) as Saldo from ve_saldosctaAC where cuenta like '11%' and "
                       "len(cuenta)=4 and(fecha<='31/03/2026' or Fecha is null)", pass, pass);
        row("header", "SELECT TOP 1 * FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = '12             '", pass, pass);
        row("text concatenation", "SELECT CODIGO + '     ' AS CODIGO, DESCRIPCION FROM VT_TA_CPTE ORDER BY CODIGO", pass, pass);
        row("entry lines", "SELECT fecha,detalle,[NUMERO ASIENTO], mes_operativo from mv_asientos left outer join "
                           "V_TA_UnidadNegocio on mv_asientos.unegocio= V_TA_UnidadNegocio.codigo WHERE  TC='AS' order by Secuencia",
            pass, pass);
        row("journal", "SELECT * FROM MV_ASIENTOS  Where Fecha >= '01/03/2026' AND Fecha <= '31/03/2026' and "
                       "(MV_ASIENTOS.CUENTA = '1101')  and (MV_ASIENTOS.[debe-haber] = 'D' )  order by  fecha,tc,sucursal, numero",
            pass, pass);
        row("header, Oracle", "SELECT * FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = '12' AND ROWNUM <= 1", pass, pass);
        row("journal, Oracle", "SELECT * FROM MV_ASIENTOS WHERE Fecha >= TO_DATE('01/03/2026','DD/MM/YYYY') AND "
                               "(MV_ASIENTOS.\"debe-haber\" = 'D' ) order by fecha", pass, pass);
        row("tree, Oracle", "Select cuenta,descripcion, NVL(sum(saldo),0) as Saldo From ve_saldosctaAC where  "
                            "LENGTH(cuenta)<=6and(cuenta like '1%') group by cuenta, descripcion", pass, pass);
    }

    void guard()
    {
        QFETCH(QString, sql);
        QFETCH(bool, sqlServer);
        QFETCH(bool, oracle);
        // The same text is judged once per kind, and both results must match the row.
        QCOMPARE(IsPlainRead(sql, BackendKind::SqlServer), sqlServer);
        QCOMPARE(IsPlainRead(sql, BackendKind::Oracle), oracle);
    }
};

// Builds main on QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestAdoPlainRead)
#include "tst_ado_plain_read.moc"
