#pragma once
// Piezas que comparten los documentos de calidad: texto de la partida referida, fechas cortas,
// párrafos titulados, columnas de las tablas y datos de la portada del PAC.

#include "core/budget/presupuesto.h"
#include "core/quality/calidad.h"
#include "documents/lienzo_pdf.h"
#include "documents/tabla_pdf.h"

#include <QColor>
#include <QHash>

#include <optional>

namespace zarvo::documents::calidad {

// Código y descripción de cada partida del presupuesto, calculados una vez por documento.
class PartidasDoc
{
public:
    explicit PartidasDoc(const budget::Presupuesto &doc);
    // "1.2 Hormigón G25"; "—" sin partida o si ya no existe.
    QString texto(const std::optional<QString> &partidaId) const;

private:
    QHash<QString, QString> m_textos;
};

// "07-03-2025"; "—" si está vacía o no es una fecha.
QString fechaCorta(const QString &iso);
// El texto, o "—" cuando está en blanco.
QString oGuion(const QString &texto);
// Nombre del proyecto: licitación, nombre del presupuesto o "—".
QString proyectoDe(const budget::Presupuesto &doc);
QColor colorHex(const QString &hex);
// Cada componente se acerca al blanco en la fracción f.
QColor aclarar(const QColor &c, double f);

// Título en negrita y texto partido; nada si el texto está en blanco.
void parrafoTitulado(LienzoPdf &pdf, const QString &titulo, const QString &texto, double &y);
// Texto multilínea con el interlineado del lienzo; devuelve cuántas líneas dibujó.
qsizetype textoMultilinea(LienzoPdf &pdf, const QString &texto, double x, double y, double ancho);

// Opciones de tabla de los registros: letra pequeña, texto arriba, cabecera común.
OpcionesTabla tablaRegistro(double y, double tamano, double relleno);
ColumnaPdf columnaFija(double ancho, Alineacion al = Alineacion::Izquierda, bool negrita = false);
ColumnaPdf columnaFlexible(Alineacion al = Alineacion::Izquierda);

// Quién firma la portada del PAC: Elaboró, Revisó, Aprobó.
QStringList firmantesPac(const quality::PlanAseguramiento &pac);
// Filas de identificación de la portada (etiqueta, valor, etiqueta, valor).
QList<QStringList> identificacionPac(const budget::Presupuesto &doc,
                                     const quality::PlanAseguramiento &pac, const QString &fecha);
// Nombre de la empresa configurada ("" si no hay).
QString nombreEmpresa();

} // namespace zarvo::documents::calidad
