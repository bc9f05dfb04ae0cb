// Conversión JSON de la configuración de la empresa y del perfil del usuario.

#include "core/comun/campos_json.h"
#include "core/config/config_empresa.h"

namespace zarvo::config {

namespace {

using json::campo;

using De = DatosEmpresa;
// Each entry ties a stored key to its member. The quoted names are the saved format, so renaming
// one affects data already written, while renaming a member does not.
constexpr auto kCamposDatos = json::campos<De>(
    campo("comuna", &De::comuna), campo("direccion", &De::direccion), campo("email", &De::email),
    campo("nombre", &De::nombre), campo("rut", &De::rut), campo("telefono", &De::telefono),
    campo("web", &De::web));

using Ce = ConfigEmpresa;
// The nested company record reuses kCamposDatos, so that table must be declared before this one.
// logoH and logoW are optional members, unlike the percentages, which carry defaults.
constexpr auto kCamposConfig = json::campos<Ce>(
    campo("acento", &Ce::acento), campo("empresa", &Ce::empresa, json::registro(kCamposDatos)),
    campo("ggPct", &Ce::ggPct), campo("ivaPct", &Ce::ivaPct), campo("logo", &Ce::logo),
    campo("logoH", &Ce::logoH), campo("logoW", &Ce::logoW), campo("utilidadPct", &Ce::utilidadPct));

using Pu = PerfilUsuario;
constexpr auto kCamposPerfil = json::campos<Pu>(
    campo("cargo", &Pu::cargo), campo("foto", &Pu::foto), campo("nombre", &Pu::nombre));

} // namespace

// Each struct is paired here with its own table, which must already be declared above.
ZARVO_JSON_CON_TABLA(DatosEmpresa, kCamposDatos)

ZARVO_JSON_CON_TABLA(ConfigEmpresa, kCamposConfig)

ZARVO_JSON_CON_TABLA(PerfilUsuario, kCamposPerfil)

} // namespace zarvo::config
