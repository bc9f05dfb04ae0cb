/*
 * Saves generated documents to a path the user picks, with the outcome delivered through a
 * callback. The public save functions choose a name filter and go through guardarConFiltro, which
 * asks for the path, completes the extension, refuses a protected original and only then writes
 * the bytes. The path request goes through one replaceable function held in a static, so a
 * substitute set with fijarPedirRuta serves every later save. Cancelling and errors travel to the
 * same callback as a saved path.
 */
#include "ui/documents/guardar_archivo.h"

#include "core/host/comandos_host.h"
#include "documents/reportes.h"

#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// "PDF (*.pdf)" → "pdf".
QString extensionDeFiltro(const QString &filtro)
{
    // For "PDF (*.pdf)" the mark is at 5, mid(7) gives "pdf)" and one character is chopped. A
    // filter without "*." gives an empty string, which turns off the extension handling in
    // guardarConFiltro.
    const qsizetype i = filtro.lastIndexOf(u"*."_s);
    return i < 0 ? QString() : filtro.mid(i + 2).chopped(filtro.endsWith(u')') ? 1 : 0);
}

void pedirRutaSistema(QWidget *padre, const QString &nombre, const QString &filtro,
                      std::function<void(const ResultadoGuardado &)> respuesta)
{
    auto *dialogo = new QFileDialog(padre ? padre->window() : nullptr);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setAcceptMode(QFileDialog::AcceptSave);
    dialogo->setFileMode(QFileDialog::AnyFile);
    dialogo->setNameFilter(filtro);
    dialogo->setDefaultSuffix(extensionDeFiltro(filtro));
    dialogo->selectFile(nombre);
    // open() returns at once, so the answer comes from finished, which fires for both accept and
    // cancel. The dialog deletes itself when it closes and must not be kept by the caller.
    QObject::connect(dialogo, &QFileDialog::finished, dialogo,
                     [dialogo, respuesta = std::move(respuesta)](int resultado) {
                         const QStringList rutas = dialogo->selectedFiles();
                         if (resultado == QDialog::Accepted && !rutas.isEmpty())
                             respuesta(std::optional<QString>(rutas.first()));
                         else
                             respuesta(std::optional<QString>());
                     });
    dialogo->open();
}

PedirRuta &pedirRuta()
{
    static PedirRuta pedir = &pedirRutaSistema;
    return pedir;
}

// El mismo archivo aunque se llegue por otra ruta (enlaces, "..").
bool mismoArchivo(const QString &a, const QString &b)
{
    // canonicalFilePath is empty for a file that does not exist, so a new name never counts as the
    // same file.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void guardarConFiltro(QWidget *padre, const QByteArray &bytes, const QString &nombre,
                      const QString &filtro, AlGuardar alTerminar,
                      const QString &intocable = QString())
{
    // The lambda copies the bytes, filter and protected path because the answer can arrive after
    // this function has returned.
    pedirRuta()(
        padre, nombre, filtro,
        [bytes, filtro, intocable, alTerminar = std::move(alTerminar)](const ResultadoGuardado &r) {
            if (!r || !*r) {
                alTerminar(r);
                return;
            }
            // Un nombre escrito sin la extensión del formato la recibe.
            QString ruta = **r;
            const QString ext = extensionDeFiltro(filtro);
            // The check is on the last path segment and ignores case: "plan.PDF" stays as it is,
            // while "plan.v2" becomes "plan.v2.pdf". It runs before the comparison with the
            // original, so the path compared is the one that would be written.
            if (!ext.isEmpty() && !nombreVisible(ruta).endsWith(u'.' + ext, Qt::CaseInsensitive))
                ruta += u'.' + ext;
            if (!intocable.isEmpty() && mismoArchivo(ruta, intocable)) {
                alTerminar(std::unexpected(
                    u"«%1» es el archivo original y no se reemplaza; elige otro nombre."_s.arg(
                        nombreVisible(ruta))));
                return;
            }
            if (const host::Hecho escrito = host::escribir_archivo(ruta, bytes); !escrito)
                alTerminar(std::unexpected(host::explicarError(escrito.error())));
            else
                alTerminar(std::optional<QString>(ruta));
        });
}

} // namespace

void fijarPedirRuta(PedirRuta pedir)
{
    pedirRuta() = pedir ? std::move(pedir) : PedirRuta(&pedirRutaSistema);
}

void guardarArchivo(QWidget *padre, const QByteArray &bytes, const QString &nombre,
                    documents::FormatoReporte formato, AlGuardar alTerminar,
                    const QString &intocable)
{
    const QString filtro
        = formato == documents::FormatoReporte::Excel ? u"Excel (*.xlsx)"_s : u"PDF (*.pdf)"_s;
    guardarConFiltro(padre, bytes, nombre, filtro, std::move(alTerminar), intocable);
}

void guardarWord(QWidget *padre, const QByteArray &bytes, const QString &nombre,
                 AlGuardar alTerminar)
{
    guardarConFiltro(padre, bytes, nombre, u"Word (*.doc)"_s, std::move(alTerminar));
}

void exportarReporte(QWidget *padre, const budget::Presupuesto &doc, documents::TipoReporte tipo,
                     documents::FormatoReporte formato, const QString &fecha, AlGuardar alTerminar)
{
    // The document is built before asking for a path, so a build error reaches alTerminar before
    // this function returns and no dialog opens.
    const auto archivo = documents::construirReporte(doc, tipo, formato, fecha);
    if (!archivo) {
        alTerminar(std::unexpected(archivo.error()));
        return;
    }
    guardarArchivo(padre, archivo->bytes, archivo->nombre, formato, std::move(alTerminar));
}

QString nombreVisible(const QString &ruta)
{
    // With no separator both searches give -1, so mid(0) returns the whole text. In "a/b\c.pdf"
    // the cuts are 1 and 3, and mid(4) gives "c.pdf".
    const qsizetype corte = std::max(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\'));
    return ruta.mid(corte + 1);
}

} // namespace zarvo::ui
