#include "entry/comida_rapida.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "entry/pasos_linea.h"
#include "entry/varios_operadores.h"
#include "entry/verifica_tactil.h"
#include "keyboard/graba_linea.h"
#include "keyboard/linea_entrada.h"
#include "keyboard/platos_menu.h"
#include "keyboard/rejilla_lineas.h"
#include "masterdata/boton_articulo.h"
#include "platform/regional_format.h"
#include "platform/variant.h"
#include "tables/carga_mesa.h"

namespace {

// What one road gives the shared entry.
struct Ruta {
  // The name its failures are logged with.
  const char* registro;
  // The article's code and description as the road read them.
  std::string codigo;
  std::string descripcion;
  bool parar_cantidad = false;
  // The component lines are described by the master's Descripcion, not by
  // the one the dialog gave the slot.
  bool descripcion_maestro = true;
  // Fills TxtDescripcion's caption, the touch description, the points and
  // txtPrecio (the tariff price) from the article.
  std::function<void()> prepara_linea;
  // Fills LugarPreparacionActual and FamiliaActual from the article.
  std::function<void()> lugares_familia;
};

// One component the dialog chose.
struct Componente {
  std::string codigo;
  double cantidad = 0;
  double precio = 0;
  std::string descripcion;
  platform::Recordset maestro;
};

class EntradaComidaRapida {
 public:
  EntradaComidaRapida(Programa& p, Ruta ruta)
      : p_(p),
        ruta_(std::move(ruta)),
        s_(p.Parte<SesionVenta>()),
        n_(p.Nucleo()),
        frm_(p.Parte<VentanaPrincipal>().Frm()),
        dialogo_(p.Parte<DialogoComidaRapida>()) {}

  // False when the article was refused.
  bool Ejecuta() {
    if (!LineaArticulo()) return true;
    std::vector<Componente> componentes;
    if (!EligeComponentes(componentes)) return true;
    if (!BuscaMaestros(componentes)) return false;
    for (Componente& c : componentes) {
      if (!GrabaComponente(c)) {
        Rehusa("no se ha podido grabar el componente " + c.codigo);
        return false;
      }
    }
    return true;
  }

 private:
  void Paso(const std::function<void()>& paso) { ConRegistro(p_, ruta_.registro, paso); }

  // The article line; false when it was not written.
  bool LineaArticulo() {
    Paso([&] {
      const std::string cantidad = frm_.txtCantidad.Text();
      n_.TextoMensaje = cantidad.empty() ? "1" : cantidad;
    });
    n_.ParametroDialogo = ruta_.descripcion;
    n_.ValorIntroducido = ruta_.codigo;
    ruta_.prepara_linea();
    Paso([&] { PvpAplicar(); });
    PasoCantidadDefecto(p_);
    DatosLinea();
    ruta_.lugares_familia();
    if (ruta_.parar_cantidad && !ParadaCantidad(p_)) return false;
    Paso([&] { menus_ = frm_.txtCantidad.Text(); });
    if (menus_.empty()) menus_ = "1";
    if (PrecioCero()) return PrecioPreguntado();
    return Graba();
  }

  void PvpAplicar() {
    const std::string dia = frm_.LblTarifa.Caption();
    if (dia == "Normal") {
      dialogo_.PvpAplicar = s_.TarifaMesa();
    } else if (dia == "Fin Semana") {
      dialogo_.PvpAplicar = s_.TarifaFinsemanaMesa();
    } else if (dia == "Nocturna") {
      dialogo_.PvpAplicar = s_.TarifaNocturnaMesa();
    } else if (dia == "Festivo") {
      dialogo_.PvpAplicar = s_.TarifaFestivoMesa();
    }
  }

  void DatosLinea() {
    Paso([&] {
      dialogo_.CantidadAplicar = frm_.txtCantidad.Text();
      dialogo_.PvpBasico = frm_.txtPrecio.Text();
    });
  }

  bool PrecioCero() {
    bool cero = true;
    Paso([&] { cero = frm_.txtPrecio.Text() == "0"; });
    return cero;
  }

  // The price prompt of a price "0".
  bool PrecioPreguntado() {
    PreguntaPrecio(p_);
    Paso([&] { frm_.txtPrecio.SetText(n_.ValorIntroducido); });
    DatosLinea();
    if (n_.Cancelado) {
      borrarlinea(p_);
      return false;
    }
    return Graba();
  }

  // Records the entry line; false when the store did not take it (the
  // line writer has then posted it and read the table back).
  bool Graba() {
    const int32_t fila = s_.SiguienteLinea();
    GrabaLineaMesa(p_);
    const bool grabada = fila >= 1 && s_.SiguienteLinea() == fila + 1 &&
                         s_.LineasMesa.size() > static_cast<size_t>(fila);
    if (grabada) escritas_.push_back(s_.LineasMesa[static_cast<size_t>(fila)].Nlinea);
    return grabada;
  }

  // The dialog's choice, read from group 1 up to the first empty code,
  // slots of quantity 0 left out; false when it was cancelled.
  bool EligeComponentes(std::vector<Componente>& componentes) {
    HuecosMenu& huecos = p_.Parte<PlatosMenu>().ComponentesFastFood;
    dialogo_.CodigoArticuloEscandallar = ruta_.codigo;
    // Only what this dialog chose is read: an absent one chose nothing.
    huecos.Vacia();
    // Its texts are the menu's, whatever the prompts of its line left.
    n_.TextoMensaje = menus_;
    n_.ParametroDialogo = ruta_.descripcion;
    n_.ValorIntroducido = ruta_.codigo;
    n_.Cancelado = false;
    Paso([&] { p_.Parte<AnfitrionDialogos>().MuestraModal(kDialogoComidaRapida); });
    if (n_.Cancelado) return false;
    for (int32_t i = 1; i <= HuecosMenu::kHuecos; ++i) {
      const LineaPedido& hueco = huecos(1, i);
      if (hueco.Codigo.empty()) break;
      if (hueco.Cantidad == 0) continue;
      componentes.push_back({hueco.Codigo, hueco.Cantidad, hueco.Precio, hueco.Descripcion, {}});
    }
    return true;
  }

  // Every component's master row, before any is written; false (the
  // article refused) when one has none.
  bool BuscaMaestros(std::vector<Componente>& componentes) {
    for (Componente& c : componentes) {
      Paso([&] { frm_.TxtCodigo.SetText(c.codigo); });
      c.maestro = BuscaComponente(p_);
      bool hay = false;
      Paso([&] { hay = c.maestro.State() == 1 && !c.maestro.Eof(); });
      if (!hay) {
        Rehusa("el articulo " + c.codigo + " no existe");
        return false;
      }
    }
    return true;
  }

  bool GrabaComponente(Componente& c) {
    const AjustesDocumentos& textos = p_.Parte<AjustesDocumentos>();
    const bool quitado = c.cantidad < 0;
    Paso([&] { frm_.TxtCodigo.SetText(c.codigo); });
    Paso([&] { frm_.txtCantidad.SetText(platform::CStr(c.cantidad)); });
    Paso([&] { frm_.txtPrecio.SetText(FormatoImporte(c.precio)); });
    Paso([&] {
      const std::string descripcion =
          ruta_.descripcion_maestro ? c.maestro["Descripcion"].AsText() : c.descripcion;
      frm_.TxtDescripcion.SetCaption((quitado ? textos.SinFast : textos.ConFast) + " " +
                                     descripcion);
    });
    if (quitado) {
      s_.PuntosDeLinea(0);
    } else {
      // A Null keeps the points of the line before.
      Paso([&] { s_.PuntosDeLinea(static_cast<int32_t>(c.maestro["Puntos"].AsInt())); });
    }
    s_.TipoDeLinea("W");
    PasoLugaresYFamilia(p_, c.maestro);
    return Graba();
  }

  // Leaves no part of the article in the table: the lines written for it
  // are removed and the table is read back from the store.
  void Rehusa(const std::string& motivo) {
    const std::string mesa = s_.MesaActual();
    for (const std::string& nlinea : escritas_) {
      // A line already gone is as this wants it.
      Paso([&] { static_cast<void>(BorrarLineaMesa(p_, mesa, nlinea)); });
    }
    if (!escritas_.empty()) {
      Paso([&] { CargarMesa(p_, mesa); });
      Paso([&] { Cargagrid(p_); });
    }
    escritas_.clear();
    s_.PuntosDeLinea(0);
    Paso([&] {
      n_.TipoMensaje = 1;
      n_.TextoMensaje = std::string(kTextoMenuRapidoNoGenerado) + ": " + motivo;
      AgregaMensajeLista(p_);
    });
  }

  Programa& p_;
  Ruta ruta_;
  SesionVenta& s_;
  EstadoNucleo& n_;
  FrmVentasTactilSuper& frm_;
  DialogoComidaRapida& dialogo_;
  // The number of menus, as the quantity stop left it.
  std::string menus_;
  // The store's numbers of the lines written for this article.
  std::vector<std::string> escritas_;
};

// The touch roads' line: the key's record; points as the road counts them.
Ruta RutaTactil(Programa& p, const BotonArticulo& a, const char* registro, int32_t puntos) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  SesionVenta& s = p.Parte<SesionVenta>();
  Ruta ruta;
  ruta.registro = registro;
  ruta.codigo = frm.TxtCodigo.Text();
  ruta.descripcion = a.Descripcion;
  ruta.parar_cantidad = a.PararCantidad;
  ruta.descripcion_maestro = p.Parte<AjustesSistema>().EsTienda;
  ruta.prepara_linea = [&p, &frm, &s, &a, registro, puntos] {
    ConRegistro(p, registro, [&] { frm.TxtDescripcion.SetCaption(a.Descripcion); });
    s.DescripcionDeLinea(a.Descripcion);
    s.PuntosDeLinea(puntos);
    ConRegistro(p, registro, [&] { frm.txtPrecio.SetText(PrecioTarifaEntrada(p, PreciosDe(a))); });
  };
  ruta.lugares_familia = [&s, &a] { s.PreparacionYFamilia(a.LugarPreparacion, a.CodigoFamilia); };
  return ruta;
}

}  // namespace

FinBloque MenuComidaRapida(Programa& p, platform::Recordset& articulo) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  SesionVenta& s = p.Parte<SesionVenta>();
  Ruta ruta;
  ruta.registro = "VerificaCodigo";
  ruta.codigo = frm.TxtCodigo.Text();
  PasoEntrada(p, [&] { ruta.descripcion = articulo["Descripcion"].AsText(); });
  ruta.parar_cantidad = PideCantidadArticulo(p, articulo);
  ruta.prepara_linea = [&] {
    PasoDescripcion(p, articulo, DescripcionTactilLinea::kColumna);
    PasoEntrada(p, [&] { s.PuntosDeLinea(static_cast<int32_t>(articulo["Puntos"].AsInt())); });
    PasoPrecioTarifa(p, articulo);
  };
  ruta.lugares_familia = [&] { PasoLugaresYFamilia(p, articulo); };
  EntradaComidaRapida(p, std::move(ruta)).Ejecuta();
  return FinBloque::kFin;
}

void MenuComidaRapidaTactil(Programa& p, BotonArticulo& articulo, FinEntradaTactil& /*fin*/) {
  EntradaComidaRapida(p, RutaTactil(p, articulo, "VerificaCodigoTactil", articulo.Puntos))
      .Ejecuta();
}

bool MenuComidaRapidaMulti(Programa& p, BotonArticulo& articulo, ContextoMulti& ctx) {
  return EntradaComidaRapida(
             p, RutaTactil(p, articulo, kRegistroMulti, PuntosOperador(ctx, articulo.Puntos)))
      .Ejecuta();
}
