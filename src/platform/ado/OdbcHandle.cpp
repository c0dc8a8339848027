#include "OdbcHandle.h"

#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#ifdef CONC_HAVE_ODBC
#include <sql.h>
#include <sqlext.h>
#endif

namespace ado {

void* StatementHandle(const QSqlQuery& query)
{
    const QSqlResult* result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "void*") != 0)
        return nullptr;
    return *static_cast<void* const*>(handle.constData());
}

void ResetStatement(const QSqlQuery& query)
{
#ifdef CONC_HAVE_ODBC
    if (SQLHANDLE stmt = StatementHandle(query)) {
        SQLFreeStmt(stmt, SQL_CLOSE);
        SQLFreeStmt(stmt, SQL_RESET_PARAMS);
    }
#else
    Q_UNUSED(query);
#endif
}

} // namespace ado
