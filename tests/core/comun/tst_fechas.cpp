// Fechas: lectura estricta, medianoche local en los cambios de hora de Chile, días entre
// instantes y meses abreviados fijos.

#include "core/comun/fechas.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo::comun;

// Checks date reading, day counting and fixed texts against the real clock changes of one time
// zone. initTestCase sets that zone before the other slots run, and the local midnights built
// later depend on it. Each _data slot fills the rows that the slot of the same base name fetches,
// with an invalid QDate marking text that must be rejected.
class TstFechas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lectura_data();
    void lectura();
    void medianocheQueNoExiste();
    void diasEntreCambiosDeHora_data();
    void diasEntreCambiosDeHora();
    void textos();
};

void TstFechas::initTestCase()
{
    // Los cambios de hora que se prueban son los de Chile continental.
    qputenv("TZ", "America/Santiago");
}

void TstFechas::lectura_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("esperada");
    QTest::newRow("válida") << u"2025-03-07"_s << QDate(2025, 3, 7);
    QTest::newRow("bisiesto") << u"2024-02-29"_s << QDate(2024, 2, 29);
    QTest::newRow("30 de febrero") << u"2025-02-30"_s << QDate();
    QTest::newRow("29 no bisiesto") << u"2026-02-29"_s << QDate();
    QTest::newRow("mes 13") << u"2025-13-01"_s << QDate();
    // Right digits, wrong width: month and day need two digits. The next row shows that a time
    // after the date is refused, not ignored.
    QTest::newRow("sin ceros") << u"2025-3-7"_s << QDate();
    QTest::newRow("con hora") << u"2025-03-07T10:00"_s << QDate();
    QTest::newRow("texto") << u"ayer"_s << QDate();
    QTest::newRow("vacío") << QString() << QDate();
}

void TstFechas::lectura()
{
    QFETCH(QString, texto);
    QFETCH(QDate, esperada);
    QCOMPARE(fechaDesdeTexto(texto), esperada);
    const auto instante = leerFecha(texto);
    // The optional must be empty exactly when the QDate is invalid; the guard below keeps rejected
    // rows from dereferencing it.
    QCOMPARE(instante.has_value(), esperada.isValid());
    if (instante)
        QCOMPARE(instante->date(), esperada);
}

void TstFechas::medianocheQueNoExiste()
{
    // El 7 de septiembre de 2025 el reloj pasa de 23:59:59 a 01:00.
    const auto f = leerFecha(u"2025-09-07"_s);
    QVERIFY(f && f->isValid());
    QCOMPARE(f->date(), QDate(2025, 9, 7));
    QCOMPARE(f->time(), QTime(1, 0));
}

void TstFechas::diasEntreCambiosDeHora_data()
{
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    QTest::addColumn<qint64>("dias");
    // Midnight to midnight is 24 + 23 = 47 hours, so whole 24-hour blocks would give 1. The next
    // row spans 49 hours and must also give 2.
    QTest::newRow("día de 23 horas") << u"2025-09-06"_s << u"2025-09-08"_s << qint64(2);
    QTest::newRow("día de 25 horas") << u"2025-04-05"_s << u"2025-04-07"_s << qint64(2);
    QTest::newRow("hacia atrás") << u"2025-03-10"_s << u"2025-03-01"_s << qint64(-9);
    QTest::newRow("un año") << u"2025-01-01"_s << u"2026-01-01"_s << qint64(365);
}

void TstFechas::diasEntreCambiosDeHora()
{
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    QFETCH(qint64, dias);
    QCOMPARE(diasEntre(*leerFecha(desde), *leerFecha(hasta)), dias);
}

void TstFechas::textos()
{
    QCOMPARE(formatearFecha(u"2025-03-07"_s), u"07-03-2025"_s);
    QCOMPARE(formatearFecha(u"2025-02-30"_s), u"—"_s);
    QCOMPARE(formatearFecha(QString()), u"—"_s);
    QCOMPARE(mesAbreviado(9), u"sep"_s);
    QCOMPARE(mesAbreviado(1) + mesAbreviado(12), u"enedic"_s);
    QCOMPARE(mesAbreviado(13), QString());
    // A las 23:30 del 31 de diciembre local la fecha sigue siendo ese día.
    const QDateTime tarde(QDate(2025, 12, 31), QTime(23, 30));
    QCOMPARE(hoyISO(tarde), u"2025-12-31"_s);
    // At UTC-3 this instant is already 02:30 on 1 January in UTC, so hoyISO has to go back to
    // local time before taking the date.
    QCOMPARE(hoyISO(tarde.toUTC()), u"2025-12-31"_s);
}

QTEST_APPLESS_MAIN(TstFechas)
#include "tst_fechas.moc"
