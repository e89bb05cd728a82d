#include "entry/menus.h"

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "entry/pasos_linea.h"
#include "keyboard/graba_linea.h"
#include "keyboard/linea_entrada.h"
#include "keyboard/platos_menu.h"
#include "keyboard/rejilla_lineas.h"
#include "masterdata/boton_articulo.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/variant.h"
#include "tables/carga_mesa.h"

namespace {

enum class Camino { kTecleado, kTactil, kMulti };

const char* NombreCamino(Camino camino) {
  switch (camino) {
    case Camino::kTecleado:
      return "VerificaCodigo";
    case Camino::kTactil:
      return "VerificaCodigoTactil";
    case Camino::kMulti:
      return "VerificaCodigoTactilMulti";
  }
  return "VerificaCodigo";
}

// One chosen dish and its article row.
struct PlatoElegido {
  LineaPedido hueco;
  platform::Recordset articulo;
};

// One menu entered on one road, from its menu line to its last dish. The
// course-group state is the caller's again when it ends, however it ends.
class EntradaMenu {
 public:
  EntradaMenu(Programa& p, Camino camino)
      : p_(p),
        camino_(camino),
        nombre_(NombreCamino(camino)),
        s_(p.Parte<SesionVenta>()),
        n_(p.Nucleo()),
        frm_(p.Parte<VentanaPrincipal>().Frm()),
        activo_(s_.GrupoPlatosActivo()),
        grupo_(s_.Grupo()) {
    // The menu line has no course group.
    s_.ActivaGrupoPlatos(false);
  }
  ~EntradaMenu() {
    s_.ActivaGrupoPlatos(activo_);
    s_.EligeGrupo(grupo_);
  }
  EntradaMenu(const EntradaMenu&) = delete;
  EntradaMenu& operator=(const EntradaMenu&) = delete;

  template <class F>
  bool Paso(F&& paso) {
    return ConRegistro(p_, nombre_, std::forward<F>(paso));
  }

  // Runs just before the menu line is written, its price known.
  void AntesDeGrabar(std::function<void()> paso) { antes_de_grabar_ = std::move(paso); }

  // The menu line is in the entry line; the stops, the line, then the
  // dishes. False when the menu was refused. The texts are copies: the
  // line writer empties the boxes they may come from.
  bool Completa(std::string codigo, std::string descripcion, bool parar_cantidad) {
    const int32_t antes = s_.SiguienteLinea();
    if (parar_cantidad && !ParadaCantidad(p_)) return true;
    Paso([&] { numero_ = frm_.txtCantidad.Text(); });
    ParadaPrecio(p_, antes_de_grabar_);
    // A line abandoned at its prompt, or one the store refused (the line
    // writer has said so), has no dishes.
    if (!Escrita(antes)) return true;
    escritas_.push_back(s_.LineasMesa[static_cast<size_t>(antes)].Nlinea);
    if (camino_ != Camino::kTecleado && !TieneLineasMenus(codigo)) return true;
    return Platos(codigo, descripcion);
  }

 private:
  bool Escrita(int32_t antes) const {
    return antes >= 1 && s_.SiguienteLinea() == antes + 1 &&
           s_.LineasMesa.size() > static_cast<size_t>(antes) &&
           !s_.LineasMesa[static_cast<size_t>(antes)].Nlinea.empty();
  }

  // Whether LineasMenus holds course lines for the menu; a failed look-up
  // counts as none.
  bool TieneLineasMenus(const std::string& codigo) {
    bool hay = false;
    Paso([&] {
      DataEnvironment1& de = DE(p_);
      platform::Recordset& abierto = de.Rs(kComandoBuscaLineasMenus.Nombre);
      if (abierto.State() == 1) abierto.Close();
      de.Ejecuta(kComandoBuscaLineasMenus, {platform::Variant(codigo)});
      platform::Recordset& lineas = de.Rs(kComandoBuscaLineasMenus.Nombre);
      hay = !lineas.Eof();
      lineas.Close();
    });
    return hay;
  }

  HuecosMenu& Huecos() {
    PlatosMenu& platos = p_.Parte<PlatosMenu>();
    return camino_ == Camino::kTactil ? platos.PlatosPendientesMenu : platos.MenuComponentes;
  }

  bool Platos(const std::string& codigo, const std::string& descripcion) {
    // Only what this dialog hands back is a dish of this menu: an absent or
    // cancelled dialog never brings back an earlier menu's.
    HuecosMenu& huecos = Huecos();
    huecos.Vacia();
    DialogoMenu& dialogo = p_.Parte<DialogoMenu>();
    dialogo.TarifaActual = TarifaDiaMenu(p_);
    dialogo.PlatosPendientes = false;
    n_.TextoMensaje = numero_;
    n_.ParametroDialogo = descripcion;
    n_.ValorIntroducido = codigo;
    n_.Cancelado = false;
    Paso([&] { p_.Parte<AnfitrionDialogos>().MuestraModal(kDialogoMenu); });
    s_.ActivaGrupoPlatos(true);

    std::vector<PlatoElegido> platos;
    for (int32_t grupo = 1; grupo <= HuecosMenu::kGrupos; ++grupo) {
      for (int32_t hueco = 1; hueco <= HuecosMenu::kHuecos; ++hueco) {
        const LineaPedido& plato = huecos(grupo, hueco);
        if (plato.Codigo.empty()) break;
        if (plato.Cantidad == 0) continue;
        platos.push_back({plato, {}});
      }
    }
    // Every dish is looked up before any is written, so that a dish that is
    // not in the article master refuses the menu without a half of it.
    for (PlatoElegido& plato : platos) {
      Paso([&] { frm_.TxtCodigo.SetText(plato.hueco.Codigo); });
      plato.articulo = BuscaComponente(p_);
      bool existe = false;
      Paso([&] { existe = !plato.articulo.Eof(); });
      if (!existe) {
        return Rechaza(descripcion, "no existe el plato " + plato.hueco.Codigo);
      }
    }
    for (PlatoElegido& plato : platos) {
      if (!GrabaPlato(plato)) {
        return Rechaza(descripcion, "no se ha podido grabar el plato " + plato.hueco.Codigo +
                                        " y se han quitado sus lineas");
      }
    }
    return true;
  }

  bool GrabaPlato(PlatoElegido& plato) {
    const LineaPedido& h = plato.hueco;
    const bool tactil = camino_ == Camino::kTactil;
    Paso([&] { frm_.TxtCodigo.SetText(h.Codigo); });
    Paso([&] { frm_.txtCantidad.SetText(platform::CStr(h.Cantidad)); });
    Paso([&] { frm_.txtPrecio.SetText("0"); });
    Paso([&] { calculacoloractual(p_, h.Grupo); });
    if (tactil && h.TipoArticulo == "W") {
      Paso([&] { frm_.TxtDescripcion.SetCaption(h.Descripcion); });
      if (h.Cantidad > 0) Paso([&] { frm_.txtPrecio.SetText(platform::CStr(h.Precio)); });
      s_.TipoDeLinea("W");
    } else {
      s_.TipoDeLinea("P");
      Paso([&] {
        const std::string prefijo = p_.Parte<AjustesSistema>().EsTienda
                                        ? std::string(" --- ")
                                        : p_.Parte<AjustesDocumentos>().TextoMenu;
        frm_.TxtDescripcion.SetCaption(prefijo + plato.articulo["Descripcion"].AsText());
      });
    }
    PasoLugaresYFamilia(p_, plato.articulo);
    if (tactil) {
      const std::array<int16_t, 5> calificadores{h.Calificador1, h.Calificador2, h.Calificador3,
                                                 h.Calificador4, h.Calificador5};
      s_.EligeCalificadores(calificadores);
      anadecalificadores(p_);
      if (p_.Parte<AjustesGlobalesAnadidos>().MenuLineaPvp10 == "S") {
        Paso([&] { frm_.txtPrecio.SetText(platform::CStr(h.PrecioIncrementoMenu)); });
      }
    }
    const int32_t antes = s_.SiguienteLinea();
    GrabaLineaMesa(p_);
    if (!Escrita(antes)) return false;
    escritas_.push_back(s_.LineasMesa[static_cast<size_t>(antes)].Nlinea);
    return true;
  }

  // The menu refused whole: its lines already written leave the store and
  // the table is read back, so the grid and LineasMesa show the store.
  bool Rechaza(const std::string& descripcion, const std::string& motivo) {
    const std::string mesa = s_.MesaActual();
    for (const std::string& nlinea : escritas_) {
      // A line already gone is as this wants it.
      Paso([&] { static_cast<void>(BorrarLineaMesa(p_, mesa, nlinea)); });
    }
    Paso([&] {
      CargarMesa(p_, mesa);
      Cargagrid(p_);
    });
    borrarlinea(p_);
    s_.PuntosDeLinea(0);
    Paso([&] { Avisa(p_, std::string(kMenuNoGenerado) + " " + descripcion + ": " + motivo); });
    return false;
  }

  Programa& p_;
  Camino camino_;
  const char* nombre_;
  SesionVenta& s_;
  EstadoNucleo& n_;
  FrmVentasTactilSuper& frm_;
  // The course-group state as the caller left it.
  bool activo_;
  GrupoPlatos grupo_;
  std::string numero_;
  std::function<void()> antes_de_grabar_;
  // The line numbers written for this menu, the menu line first.
  std::vector<std::string> escritas_;
};

// The touch and several-operators roads' menu line from the article key.
void LineaMenuTecla(EntradaMenu& e, Programa& p, const BotonArticulo& a, int32_t puntos) {
  SesionVenta& s = p.Parte<SesionVenta>();
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  e.Paso([&] { frm.TxtDescripcion.SetCaption(a.Descripcion); });
  s.DescripcionDeLinea(a.Descripcion);
  s.PuntosDeLinea(puntos);
  e.Paso([&] { frm.txtPrecio.SetText(PrecioTarifaEntrada(p, PreciosDe(a))); });
  e.Paso([&] {
    if (frm.txtCantidad.Text().empty()) frm.txtCantidad.SetText("1");
  });
  s.PreparacionYFamilia(a.LugarPreparacion, a.CodigoFamilia);
}

}  // namespace

std::string TarifaDiaMenu(Programa& p) {
  const SesionVenta& s = p.Parte<SesionVenta>();
  const std::string dia = p.Parte<VentanaPrincipal>().Frm().LblTarifa.Caption();
  if (dia == "Normal") return s.TarifaMesa();
  if (dia == "Fin Semana") return s.TarifaFinsemanaMesa();
  if (dia == "Nocturna") return s.TarifaNocturnaMesa();
  if (dia == "Festivo") return s.TarifaFestivoMesa();
  return {};
}

FinBloque MenuPlatosTecleado(Programa& p, platform::Recordset& articulo) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  EntradaMenu e(p, Camino::kTecleado);
  e.Paso([&] {
    if (frm.txtCantidad.Text() == "0") frm.txtCantidad.SetText("1");
  });
  // The menu's own full row, by the code the road put in the box.
  platform::Recordset propio = BuscaComponente(p);
  bool con_propio = false;
  e.Paso([&] { con_propio = !propio.Eof(); });
  const platform::Recordset& menu = con_propio ? propio : articulo;
  PasoDescripcion(p, menu, DescripcionTactilLinea::kLeyenda);
  PasoPrecioTarifa(p, menu);
  PasoCantidadDefecto(p);
  PasoLugaresYFamilia(p, menu);
  const bool parar = PideCantidadArticulo(p, menu);
  std::string codigo;
  e.Paso([&] { codigo = frm.TxtCodigo.Text(); });
  e.Completa(codigo, frm.TxtDescripcion.Caption(), parar);
  return FinBloque::kFin;
}

void MenuPlatosTactil(Programa& p, BotonArticulo& articulo, FinEntradaTactil& /*fin*/) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  BorrarGridMenusFastFood(p);
  EntradaMenu e(p, Camino::kTactil);
  e.Paso([&] {
    const std::string cantidad = frm.txtCantidad.Text();
    if (!cantidad.empty() && !(platform::IsNumeric(cantidad) && platform::CDbl(cantidad) > 0)) {
      frm.txtCantidad.SetText("1");
    }
  });
  LineaMenuTecla(e, p, articulo, articulo.Puntos);
  e.Completa(articulo.Codigo, articulo.Descripcion, articulo.PararCantidad);
}

bool MenuPlatosMulti(Programa& p, BotonArticulo& articulo, ContextoMulti& ctx) {
  EntradaMenu e(p, Camino::kMulti);
  // The menu lines add up to the menus touched and their amount; the
  // dialog is told this operator's menus, so his dishes follow his share.
  e.Paso([&] { CantidadDeParte(p, ctx); });
  e.AntesDeGrabar([&] { PrecioDeParteLinea(p, ctx); });
  LineaMenuTecla(e, p, articulo, PuntosOperador(ctx, articulo.Puntos));
  return e.Completa(articulo.Codigo, articulo.Descripcion, articulo.PararCantidad);
}
