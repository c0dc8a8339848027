#pragma once
// A listening socket on 127.0.0.1 at a port the system picks, for the test servers that stand in for SQL Server.

#include <QtGlobal>

// The listening descriptor, with its port in `puerto`; -1 (and port 0) when it cannot listen.
int EscucharEnLocal(quint16* puerto);
// A port of 127.0.0.1 where nothing listens: one the system has just given and taken back. 0 when none.
quint16 PuertoSinEscucha();
