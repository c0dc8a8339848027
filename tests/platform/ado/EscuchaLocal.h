#pragma once
// Listening sockets on this machine's loopback for the test servers that stand in for SQL Server: at a port the
// system picks on 127.0.0.1, or at a port the test names (SQL Server's own 1433, its browser's 1434) on a loopback
// address of the test's own, so that tests run side by side never fight over one port.

#include <QString>
#include <QtGlobal>

// The listening descriptor, with its port in `puerto`; -1 (and port 0) when it cannot listen.
int EscucharEnLocal(quint16* puerto);
// A port of 127.0.0.1 where nothing listens: one the system has just given and taken back. 0 when none.
quint16 PuertoSinEscucha();

// A socket bound to `puerto` of a loopback address no other socket of the machine holds that port of (127.x.y.z,
// tried at random): `tipo` is SOCK_STREAM or SOCK_DGRAM; `direccion` is the address (in the network's order) and
// `texto` the address as written. A stream socket is left unlistened: the caller listens, or keeps it so that
// nothing answers there. -1 when no address could be had.
int EnlazarEnDireccionPropia(int tipo, quint16 puerto, quint32* direccion, QString* texto);
// A socket of `tipo` bound to `puerto` of `direccion` (in the network's order); -1 when it is taken.
int EnlazarEn(int tipo, quint32 direccion, quint16 puerto);
