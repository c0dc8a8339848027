#pragma once
// What the operator is told when a connection to a server could not be opened: what failed, in the suite's
// words, naming the server (with its port or instance) and the database, as the login's time-out is told;
// the driver's own text follows on a second line, for the administrator.

#include "ConnectionText.h"
#include "Error.h"
#include "OdbcLogin.h"

namespace ado {

// The error for a login that did not end Opened. `driver` is the ODBC driver's name, `seconds` the login
// time-out it was given, `source` the error's source.
Error LoginFailure(const OdbcLogin& login, const ConnectionTarget& target, const QString& driver, int seconds,
                   const QString& source);

} // namespace ado
