#pragma once
// The SQL Server road for a test: Qt's ODBC plugin and FreeTDS's ODBC driver, named in a driver list of the
// test's own folder, so nothing of the machine's ODBC settings is read or changed.

#include <QString>

namespace FreeTdsDePrueba {

// The FreeTDS ODBC driver's library, where Debian and others put it; empty when none is found.
QString Biblioteca();

// Sets the road up with its files in `carpeta`; "" when ready, else why it cannot be (the test skips).
QString Preparar(const QString& carpeta);

} // namespace FreeTdsDePrueba
