// Lector JSON a pedido: el texto se recorre en su lugar cuando trae espacio reservado al final
// (lo que quede en ese espacio no cuenta), y el analizador que cada hilo reutiliza no mezcla
// un documento con otro: ni uno abierto dentro de otro, ni uno que crece, ni dos hilos a la vez.

#include "core/comun/lector_json.h"

#include <QJsonDocument>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::Literals::StringLiterals;
namespace r = zarvo::json::rapido;

namespace {

// El objeto raíz entero, leído con el lector a pedido.
QJsonObject leer(const QByteArray &texto)
{
    r::Documento doc(texto);
    QJsonObject o = r::objeto(doc.raiz());
    doc.terminar();
    return o;
}

QByteArray arregloDe(int n)
{
    QByteArray t = "{\"n\": [";
    for (int i = 0; i < n; ++i)
        t += (i ? "," : "") + QByteArray::number(i);
    return t + "]}";
}

} // namespace

class TstLectorJson : public QObject
{
    Q_OBJECT
private slots:
    void textoEnSuLugar_data();
    void textoEnSuLugar();
    void unoDentroDeOtro();
    void documentosQueCrecen();
    void dosHilos();
};

void TstLectorJson::textoEnSuLugar_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QByteArray>("resto"); // bytes que quedan en la reserva, tras el final
    QTest::newRow("objeto cortado") << "{\"a\": \"x\"}"_ba
                                    << "garbage\"}]]"_ba;
    QTest::newRow("texto que parece seguir") << "{\"a\": \"abc\"}"_ba
                                             << "def\", \"b\": 2}"_ba;
    QTest::newRow("número al borde") << "{\"a\": 12}"_ba
                                     << "345678"_ba;
    QTest::newRow("ceros") << "{\"a\": true}"_ba << QByteArray(80, '\0');
}

void TstLectorJson::textoEnSuLugar()
{
    QFETCH(QByteArray, texto);
    QFETCH(QByteArray, resto);
    // Mismo texto con y sin reserva: la reserva tiene los bytes de `resto` y luego relleno.
    QByteArray conReserva;
    conReserva.reserve(texto.size() + resto.size() + 128);
    conReserva.append(texto).append(resto).append(QByteArray(128, 'x'));
    conReserva.truncate(texto.size());
    QVERIFY(conReserva.capacity() >= texto.size() + 64);
    const QByteArray justo(texto.constData(), texto.size());
    QCOMPARE(leer(conReserva), leer(justo));
    QCOMPARE(leer(conReserva).size(), 1);

    // Cortado sin cerrar, lo que siga en la reserva no lo completa.
    QByteArray abierto = conReserva;
    abierto.reserve(texto.size() + 128);
    abierto.append(resto);
    abierto.truncate(texto.size() - 1);
    QVERIFY_THROWS_EXCEPTION(simdjson::simdjson_error, leer(abierto));
}

void TstLectorJson::unoDentroDeOtro()
{
    const QByteArray afuera = R"({"a": [1, 2, 3], "b": "fin"})";
    r::Documento doc(afuera);
    QJsonObject visto;
    for (auto campo : doc.raiz()) {
        const std::string_view k = campo.unescaped_key().value();
        // Otro documento abierto y leído en medio del primero, en el mismo hilo.
        QCOMPARE(leer(R"({"dentro": {"x": [true, null]}})").value("dentro"_L1).toObject().size(),
                 1);
        visto.insert(QString::fromUtf8(k.data(), qsizetype(k.size())), r::valor(campo.value()));
    }
    doc.terminar();
    QCOMPARE(visto, QJsonDocument::fromJson(afuera).object());
    // El analizador del hilo quedó libre: el siguiente vuelve a leer bien.
    QCOMPARE(leer(afuera), visto);
}

void TstLectorJson::documentosQueCrecen()
{
    // Cada texto más largo que el anterior, luego uno corto: ninguno ve restos del otro.
    for (int n : {1, 10, 11, 5000, 5001, 200000, 3}) {
        const QJsonObject o = leer(arregloDe(n));
        const QJsonArray a = o.value("n"_L1).toArray();
        QCOMPARE(a.size(), n);
        QCOMPARE(a.last().toInt(), n - 1);
    }
}

void TstLectorJson::dosHilos()
{
    const auto contar = [](int n) {
        int bien = 0;
        for (int i = 0; i < 40; ++i)
            bien += leer(arregloDe(n + i)).value("n"_L1).toArray().size() == n + i;
        return bien;
    };
    auto a = QtConcurrent::run(contar, 3000);
    auto b = QtConcurrent::run(contar, 7);
    QCOMPARE(a.result(), 40);
    QCOMPARE(b.result(), 40);
}

QTEST_GUILESS_MAIN(TstLectorJson)
#include "tst_lector_json.moc"
