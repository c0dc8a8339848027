// The start-up of the tests on the SQL Server road (PruebaConFreeTds.h).

#include "PruebaConFreeTds.h"

#include "FreeTdsDePrueba.h"

#include <QTest>

void PruebaConFreeTds::initTestCase()
{
    QVERIFY(carpeta.isValid());
    const QString porQue = FreeTdsDePrueba::Preparar(carpeta.path());
    if (!porQue.isEmpty())
        QSKIP(qPrintable(porQue));
    alPreparar();
}
