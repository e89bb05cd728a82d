#ifndef ZOV_DIALOGOS_COMBINACION_H_
#define ZOV_DIALOGOS_COMBINACION_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "platform/forms.h"

class Programa;

// The family of an article, by its code.
inline const ComandoAlmacenado kFamiliaCombinacion{
    "FamiliaCombinacion", "SELECT CodigoFamilia FROM MaestroArticulos WHERE Codigo = ?", 1};
// The families, by code.
inline const ComandoAlmacenado kFamiliasCombinacion{
    "FamiliasCombinacion",
    "SELECT Codigo, Descripcion, DTactil FROM MaestroFamilia ORDER BY Codigo", 1};
// The articles of a family that can be components, but one, in the
// keyboard's order: an article that is itself made of chosen components
// (a combination "Z" or "T", a chosen-component "V") is never a
// component, since it gets no line of its own; a timed "A" is one (the
// half hour of a timed combination).
inline const ComandoAlmacenado kArticulosCombinacion{
    "ArticulosCombinacion",
    "SELECT Codigo, Descripcion, DescripcionTactil FROM MaestroArticulos WHERE CodigoFamilia = ? "
    "AND Codigo <> ? AND (TipoArticulo IS NULL OR TipoArticulo NOT IN ('Z', 'T', 'V')) "
    "ORDER BY orden, Descripcion",
    1};

// The combination dialog (entry/combinados.h, kDialogoCombinacion): one
// article chosen for each unit of the combination, liquor or timed article
// whose description the road leaves in TextoMensaje, its code in
// ParametroDialogo and the units in ValorIntroducido (a number; at least
// one, a fraction rounded up). Family keys on top, the article's own
// family first and shown at the load; below, the chosen family's articles
// (the article itself and those made of components left out), kPorPagina to a page, read afresh.
// Each article touched takes the next unit; "Borrar" frees the last one taken. Opened for a liquor
// (SeleccionCombinado::TipoArticuloSeleccion "L"), a drink is its liquor and its mixer: two units
// for each drink asked, and the liquor itself, under the name the free entry "X" of the combined
// articles holds for it (the description given when there is none), is
// the first key of its own family, so a gin and tonic is the gin and the
// tonic touched, and a component may be a liquor.
//
// The load sets the mouse pointer back to the default, Cancelado on and
// EstadoNucleo::ComponentesCombinado to the units, every entry empty, so a
// close by other means hands back no component. Once the last unit is
// taken, or on "Aceptar", the chosen codes stand in ComponentesCombinado
// from index 1 (an empty entry for a unit left without article) with
// Cancelado off; "Cancelar" leaves every entry empty with Cancelado on. A
// failed read is written to the daily log as "FrmCombinacion " and its
// description, and says "No se pueden leer los artículos".
class FrmCombinacion final : public platform::Form {
 public:
  static constexpr int16_t kFamilias = 6;
  static constexpr int16_t kPorPagina = 15;

  explicit FrmCombinacion(Programa& p);

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::ControlArray<platform::CommandButton> BtFamilia{this, "BtFamilia", kFamilias};
  platform::ControlArray<platform::CommandButton> BtArticulo{this, "BtArticulo", kPorPagina};
  platform::Label LblElegidos{this, "LblElegidos"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::CommandButton CmdBorrar{this, "CmdBorrar"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};
  platform::CommandButton CmdCancelar{this, "CmdCancelar"};

 protected:
  void Form_Load() override;

 private:
  struct Elemento {
    std::string Codigo;
    std::string Descripcion;
  };

  // The touched liquor, as the free entry of CombinadosMemoria shows it.
  Elemento LicorOfrecido(const std::string& descripcion) const;
  void LeeFamilias();
  void MuestraFamilia(int16_t f, int16_t pagina);
  void Pulsa(int16_t k);
  void MuestraElegidos();
  void Borra();
  void Acepta();
  void Cancela();

  Programa& p_;
  std::string codigo_;
  // For a liquor (TipoArticuloSeleccion "L"): the liquor itself, offered
  // first on its own family's page; empty otherwise.
  Elemento licor_;
  std::vector<Elemento> familias_;
  std::vector<Elemento> articulos_;
  // One per unit, in order; the units taken so far.
  std::vector<Elemento> elegidos_;
  size_t unidades_ = 1;
  int16_t familia_ = 0;
  int16_t pagina_ = 0;
};

#endif  // ZOV_DIALOGOS_COMBINACION_H_
