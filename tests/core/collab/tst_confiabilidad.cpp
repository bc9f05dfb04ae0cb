// Dos computadores que comparten un proyecto a través de un servicio de sincronización
// simulado: copia tarde, a veces en ambos sentidos a la vez (deja copias en conflicto) y a
// veces deja un archivo a medio copiar. Tras 500 rondas de ediciones al azar en ambos lados:
// nada se cayó, las versiones solo crecen, toda edición está en algún proyecto local y lo
// que el programa escribe en la carpeta compartida siempre es JSON válido.

#include "core/host/comandos_host.h"
#include "tests/comun/prueba_comun.h"
#include "tests/core/collab/equipo_prueba.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>

using namespace zarvo;
using namespace zarvo::collab;
using zarvo::pruebas::Computador;
using zarvo::pruebas::documentoCon;
using namespace Qt::Literals::StringLiterals;

namespace {

// El servicio: compara cada archivo de las dos copias de la carpeta con el último estado que
// dejó igual en ambas y propaga lo que cambió. Si cambió en los dos lados, uno gana y el otro
// queda como copia en conflicto, en los dos lados.
class ServicioSimulado
{
public:
    ServicioSimulado(QString a, QString b, quint32 semilla)
        : m_a(std::move(a))
        , m_b(std::move(b))
        , m_azar(semilla)
    {}

    int conflictos = 0;
    int cortes = 0;

    // Un paso del servicio; `sinCortes` para la calma del final.
    void paso(bool sinCortes = false)
    {
        // Primero termina las copias que dejó a medias.
        for (auto it = m_pendientes.begin(); it != m_pendientes.end(); ++it)
            escribirDirecto(it.key(), it.value());
        m_pendientes.clear();
        QSet<QString> nombres = listar(m_a);
        nombres.unite(listar(m_b));
        for (const QString &rel : std::as_const(nombres)) {
            // Llega tarde: cada archivo se mira solo a veces.
            if (!sinCortes && m_azar.bounded(100) < 35)
                continue;
            const QByteArray a = leer(m_a, rel), b = leer(m_b, rel);
            const QByteArray base = m_base.value(rel);
            if (a == b) {
                m_base.insert(rel, a);
                continue;
            }
            const bool cambioA = a != base, cambioB = b != base;
            if (cambioA && cambioB && !a.isNull() && !b.isNull()) {
                const bool ganaA = m_azar.bounded(2) == 0;
                const QByteArray &gana = ganaA ? a : b, &pierde = ganaA ? b : a;
                QString conflicto = rel;
                conflicto.insert(rel.size() - 5, u" (conflicto %1)"_s.arg(++conflictos));
                copiar(rel, gana, sinCortes);
                escribirDirecto(m_a + u'/' + conflicto, pierde);
                escribirDirecto(m_b + u'/' + conflicto, pierde);
                m_base.insert(conflicto, pierde);
                m_base.insert(rel, gana);
            } else if (cambioA && !a.isNull()) {
                copiarA(m_b, rel, a, sinCortes);
            } else if (cambioB && !b.isNull()) {
                copiarA(m_a, rel, b, sinCortes);
            }
        }
    }

private:
    void copiar(const QString &rel, const QByteArray &contenido, bool sinCortes)
    {
        copiarA(m_a, rel, contenido, sinCortes);
        copiarA(m_b, rel, contenido, sinCortes);
    }

    void copiarA(const QString &raiz, const QString &rel, const QByteArray &contenido,
                 bool sinCortes)
    {
        const QString destino = raiz + u'/' + rel;
        m_base.insert(rel, contenido);
        if (!sinCortes && rel.endsWith(u".json"_s) && !rel.contains(u"presencia"_s)
            && m_azar.bounded(100) < 12) {
            // Copia en curso: por ahora solo la mitad, a la vista de quien lea.
            ++cortes;
            escribirDirecto(destino, contenido.left(contenido.size() / 2));
            m_pendientes.insert(destino, contenido);
            return;
        }
        escribirDirecto(destino, contenido);
    }

    static void escribirDirecto(const QString &ruta, const QByteArray &contenido)
    {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(contenido);
    }

    static QByteArray leer(const QString &raiz, const QString &rel)
    {
        QFile f(raiz + u'/' + rel);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray(); // nulo: no existe
        QByteArray b = f.readAll();
        if (b.isNull())
            b = QByteArray("");
        return b;
    }

    QSet<QString> listar(const QString &raiz) const
    {
        QSet<QString> r;
        QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            const QString rel = QDir(raiz).relativeFilePath(ruta);
            // Los temporales del programa no se copian (el servicio ignora los ocultos).
            if (!QFileInfo(ruta).fileName().startsWith(u'.') && !m_pendientes.contains(ruta))
                r.insert(rel);
        }
        return r;
    }

    QString m_a, m_b;
    QRandomGenerator m_azar;
    QHash<QString, QByteArray> m_base;
    QHash<QString, QByteArray> m_pendientes; // destino → contenido completo
};

struct Lado
{
    Computador *pc;
    QString id;
    budget::Presupuesto vivo;
    qint64 versionRegistro = 0;
    int ediciones = 0;
    int subidas = 0, bajadas = 0, copiasPropias = 0, copiasConflicto = 0;
};

} // namespace

class TstConfiabilidad : public QObject
{
    Q_OBJECT
private slots:
    void dosComputadores();
};

void TstConfiabilidad::dosComputadores()
{
    QTemporaryDir tmp;
    const QString fa = tmp.filePath(u"driveA"_s), fb = tmp.filePath(u"driveB"_s);
    QDir().mkpath(fa);
    QDir().mkpath(fb);
    Computador pcA(fa, u"Ana"_s), pcB(fb, u"Beto"_s);
    const quint32 semilla = 20260105;
    ServicioSimulado servicio(fa, fb, semilla);
    QRandomGenerator azar(semilla + 1);
    qint64 ahora = 1767621802123;

    Lado a{&pcA, {}, documentoCon({u"Base"_s})}, b{&pcB};
    a.id = pcA.crear(a.vivo);
    const auto c = pcA.nube->compartirProyecto(a.id, a.vivo, ahora);
    QVERIFY(c.ok);
    ResultadoUnirse u;
    for (int i = 0; i < 20 && !u.ok; ++i) {
        servicio.paso();
        u = pcB.nube->unirseConCodigo(c.codigo, ahora);
    }
    QVERIFY2(u.ok, qPrintable(u.error));
    b.id = u.id;
    b.vivo = pcB.cargar(b.id);

    QStringList todas{u"Base"_s};
    const auto editar = [&](Lado &l, const QString &quien) {
        const QString texto = quien + u"-"_s + QString::number(++l.ediciones);
        l.vivo.lineas.append(documentoCon({texto}).lineas.first());
        todas.append(texto);
        // Lo que haría la vista: guardar el documento editado.
        QVERIFY(l.pc->proyectos->guardarProyecto(l.id, l.vivo).result());
    };
    const auto sincronizar = [&](Lado &l, const QString &carpeta) {
        const auto r = l.pc->nube->sincronizar(l.id, l.vivo, ahora);
        if (r.bajado) {
            l.vivo = *r.data;
            ++l.bajadas;
        }
        if (r.subido) {
            ++l.subidas;
            // Lo escrito por el programa es JSON válido y no deja temporales.
            const QByteArray t
                = *host::leer_texto_utf8(carpeta + u"/zarvo/"_s + c.codigo + u".json"_s);
            QVERIFY(QJsonDocument::fromJson(t).isObject());
            QVERIFY(archivoDesdeTexto(t));
            for (const QString &n :
                 QDir(carpeta + u"/zarvo"_s).entryList(QDir::Files | QDir::Hidden))
                QVERIFY2(!n.startsWith(u'.'), qPrintable(n));
        }
        for (const auto &p : r.conservados)
            ++(p.copiaEnConflicto ? l.copiasConflicto : l.copiasPropias);
        const auto reg = l.pc->nube->leerRegistroNube(l.id);
        QVERIFY(reg);
        QVERIFY2(reg->version >= l.versionRegistro, "la versión del registro bajó");
        l.versionRegistro = reg->version;
    };

    for (int ronda = 0; ronda < 500; ++ronda) {
        ahora += 6000;
        if (azar.bounded(100) < 45)
            editar(a, u"A"_s);
        if (azar.bounded(100) < 45)
            editar(b, u"B"_s);
        if (azar.bounded(100) < 70)
            sincronizar(a, fa);
        if (azar.bounded(100) < 70)
            sincronizar(b, fb);
        if (azar.bounded(100) < 50)
            servicio.paso();
        if (QTest::currentTestFailed())
            return;
    }
    // Calma: el servicio termina de copiar y cada lado sincroniza.
    for (int i = 0; i < 12; ++i) {
        ahora += 6000;
        servicio.paso(true);
        sincronizar(a, fa);
        servicio.paso(true);
        sincronizar(b, fb);
    }
    if (QTest::currentTestFailed())
        return;

    // Toda edición está en algún proyecto local de alguno de los dos.
    QSet<QString> presentes;
    for (Computador *pc : {&pcA, &pcB})
        for (const auto &fila : pc->lista())
            for (const auto &l : pc->cargar(fila.id).lineas)
                presentes.insert(l.descripcion);
    QStringList perdidas;
    for (const QString &t : std::as_const(todas))
        if (!presentes.contains(t))
            perdidas.append(t);
    QVERIFY2(perdidas.isEmpty(), qPrintable(perdidas.join(u", "_s)));
    // Al final los dos trabajan sobre el mismo documento.
    QCOMPARE(hashProyecto(a.vivo), hashProyecto(b.vivo));

    qInfo().noquote()
        << u"Rondas 500; ediciones A %1, B %2; subidas A %3, B %4; bajadas A %5, B %6; "
           "copias en conflicto del servicio %7, archivos cortados %8; proyectos "
           "conservados: mis cambios A %9, B %10, copias en conflicto A %11, B %12; "
           "versión final %13; proyectos A %14, B %15"_s.arg(a.ediciones)
               .arg(b.ediciones)
               .arg(a.subidas)
               .arg(b.subidas)
               .arg(a.bajadas)
               .arg(b.bajadas)
               .arg(servicio.conflictos)
               .arg(servicio.cortes)
               .arg(a.copiasPropias)
               .arg(b.copiasPropias)
               .arg(a.copiasConflicto)
               .arg(b.copiasConflicto)
               .arg(a.versionRegistro)
               .arg(pcA.lista().size())
               .arg(pcB.lista().size());
}

QTEST_GUILESS_MAIN(TstConfiabilidad)
#include "tst_confiabilidad.moc"
