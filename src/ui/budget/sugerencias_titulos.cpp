/*
 * Offers the texts of the master list as completions while a title or subtitle is typed. Two
 * string models hold the texts, and the completers, shared or created per editor, read from them,
 * so recargar refreshes them all by replacing the lists in place.
 */
#include "ui/budget/sugerencias_titulos.h"

#include "core/budget/maestro_textos.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

namespace zarvo::ui {

using budget::TipoLinea;

namespace {

QCompleter *nuevoCompletador(QStringListModel *modelo, QObject *padre)
{
    auto *c = new QCompleter(modelo, padre);
    // Como una lista de datos: coincide cualquier parte del texto, sin distinguir mayúsculas.
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setFilterMode(Qt::MatchContains);
    c->setCompletionMode(QCompleter::PopupCompletion);
    return c;
}

} // namespace

SugerenciasTitulos::SugerenciasTitulos(QObject *parent, comun::AlmacenAjustes *almacen)
    : QObject(parent)
    , m_almacen(almacen)
    , m_titulos(new QStringListModel(this))
    , m_subtitulos(new QStringListModel(this))
    , m_completadorTitulos(nuevoCompletador(m_titulos, this))
    , m_completadorSubtitulos(nuevoCompletador(m_subtitulos, this))
{
    recargar();
}

void SugerenciasTitulos::recargar()
{
    m_titulos->setStringList(budget::textosDeTipo(TipoLinea::Titulo, m_almacen));
    m_subtitulos->setStringList(budget::textosDeTipo(TipoLinea::Subtitulo, m_almacen));
}

QCompleter *SugerenciasTitulos::completador(TipoLinea tipo) const
{
    switch (tipo) {
    case TipoLinea::Titulo:
        return m_completadorTitulos;
    case TipoLinea::Subtitulo:
        return m_completadorSubtitulos;
    case TipoLinea::Partida:
        break;
    }
    return nullptr;
}

QCompleter *SugerenciasTitulos::crearCompletador(TipoLinea tipo, QObject *padre) const
{
    // The model is taken from the shared completer, so the new one owns no list; it must not
    // outlive this object, which owns the models.
    if (QCompleter *base = completador(tipo))
        return nuevoCompletador(qobject_cast<QStringListModel *>(base->model()), padre);
    return nullptr;
}

void SugerenciasTitulos::instalarEn(QLineEdit *campo, TipoLinea tipo) const
{
    // For an item the completer is null, and setting it removes the previous one. Nothing is
    // touched when the field already has the right one.
    if (campo->completer() != completador(tipo))
        campo->setCompleter(completador(tipo));
}

} // namespace zarvo::ui
