#include "entry/verifica_tactil.h"

#include <exception>
#include <string>

#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/paso_inicio.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "entry/articulo_dialogo.h"
#include "entry/combinados.h"
#include "entry/comida_rapida.h"
#include "entry/licores.h"
#include "entry/menus.h"
#include "keyboard/graba_linea.h"
#include "keyboard/linea_entrada.h"
#include "mainwindow/balanza.h"
#include "mainwindow/puerto_documentos.h"
#include "masterdata/boton_articulo.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "tables/contadores_apertura.h"

namespace {

constexpr char kNombre[] = "VerificaCodigoTactil";
// The longest description a free concept gives a line.
constexpr int kLargoTextoLibre = 50;
// What the scale label shows without a weight, as TextoCantidad writes it.
constexpr char kSinPeso[] = "0,000";

// One entry, from its prelude to its common end.
class EntradaTactil {
 public:
  EntradaTactil(Programa& p, BotonArticulo& articulo)
      : p_(p),
        a_(articulo),
        s_(p.Parte<SesionVenta>()),
        n_(p.Nucleo()),
        frm_(p.Parte<VentanaPrincipal>().Frm()),
        paso_(ManejadorEntrada(p, kNombre)) {}

  void Ejecuta() {
    Preludio();
    if (TieneBloque()) {
      paso_([&] { EnBloque(); });
      if (fin_.SalirYa) return;
    } else if (!CaminoGeneral()) {
      return;
    }
    FinComun();
  }

 private:
  Balanza& Escala() {
    Balanza* balanza = frm_.Handler<Balanza>();
    if (balanza == nullptr) platform::Raise(platform::kObjectRequired);
    return *balanza;
  }
  // The weight the scale label shows, with three decimals; a label that
  // shows no number ("Balanza OFF") shows no weight.
  std::string PesoMostrado() {
    const std::string etiqueta = platform::Trim(Escala().Label7.Caption());
    return platform::IsNumeric(etiqueta) ? TextoCantidad(p_, etiqueta) : kSinPeso;
  }
  bool CantidadEsCero() {
    const std::string& cantidad = frm_.txtCantidad.Text();
    return platform::IsNumeric(cantidad) && platform::CDbl(cantidad) == 0;
  }

  void Preludio() {
    paso_([&] { AbreMesaSiCerradaEnBase(p_); });
    forzado_peso_ = false;
    fin_ = FinEntradaTactil{};
    s_.EligeCalificadores({});
    s_.PuntosDeLinea(0);
    paso_([&] { frm_.TxtDescripcion.SetCaption(a_.Descripcion); });
    paso_([&] { frm_.TxtCodigo.SetText(a_.Codigo); });
    s_.ArticuloTomado(a_.TipoArticulo, a_.IvaArticulo);
    if (paso_.Si([&] {
          Escala();
          return p_.Parte<EstadoBalanza>().BalanzaIniciada;
        })) {
      paso_([&] {
        if (CantidadEsCero()) frm_.txtCantidad.SetText("1");
      });
      ReglaPeso(true);
    }
  }

  // The scale's weight for a weighed article. The first form (prelude)
  // lets a weight shown clear the record's PararCantidad; both switch it
  // on while no weight is shown, remembering that this entry did.
  void ReglaPeso(bool primera) {
    if (!a_.StockMax) return;
    // The general path's run keeps what the prelude's run switched on, so
    // the common end still puts it back.
    if (primera) forzado_peso_ = false;
    double tipo = 0;
    paso_([&] { tipo = platform::Val(p_.Parte<AjustesDispositivos>().BalanzaTipo); });
    if (tipo != 0) {
      if (tipo == 5) a_.PararCantidad = true;
      paso_([&] { frm_.txtCantidad.SetText(Escala().TxtCantidadPeso.Text()); });
    } else {
      paso_([&] {
        const std::string etiqueta = platform::Trim(Escala().Label7.Caption());
        if (!platform::IsNumeric(etiqueta) || platform::CDbl(etiqueta) == 0) return;
        const std::string peso = TextoCantidad(p_, etiqueta);
        frm_.txtCantidad.SetText(peso);
        Escala().TxtCantidadPeso.SetText(peso);
      });
    }
    std::string peso = kSinPeso;
    paso_([&] { peso = PesoMostrado(); });
    if (primera && peso != kSinPeso) {
      a_.PararCantidad = false;
    } else if (peso == kSinPeso && !a_.PararCantidad) {
      a_.PararCantidad = true;
      forzado_peso_ = true;
    }
  }

  bool TieneBloque() const {
    const std::string& t = a_.TipoArticulo;
    return t == "H" || t == "Z" || t == "T" || t == "V" || t == "A" || t == "M" || t == "L" ||
           t == "F";
  }

  void EnBloque() {
    const std::string& t = a_.TipoArticulo;
    if (t == "H") {
      ArticuloEnDialogo(p_, a_, fin_);
    } else if (t == "M") {
      MenuPlatosTactil(p_, a_, fin_);
    } else if (t == "L") {
      LicorTactil(p_, a_, fin_);
    } else if (t == "F") {
      MenuComidaRapidaTactil(p_, a_, fin_);
    } else {
      CombinadoTactil(p_, a_, t, fin_);
    }
  }

  // False when the entry leaves at once, without the common end.
  bool CaminoGeneral() {
    texto_libre_ = false;
    if (platform::UCase(a_.Descripcion) == "VARIOS") {
      TextoLibre();
    } else {
      paso_([&] { frm_.TxtDescripcion.SetCaption(a_.Descripcion); });
    }
    s_.PuntosDeLinea(a_.Puntos);
    s_.DescripcionDeLinea(a_.DescripcionTactil);
    paso_([&] { frm_.txtPrecio.SetText(PrecioTarifaEntrada(p_, PreciosDe(a_))); });
    if (a_.StockMax) {
      ReglaPeso(false);
    } else {
      paso_([&] {
        if (frm_.txtCantidad.Text().empty()) frm_.txtCantidad.SetText("1");
      });
    }
    s_.PreparacionYFamilia(a_.LugarPreparacion, a_.CodigoFamilia);

    if (a_.PararCantidad) {
      bool cancelada = false;
      paso_([&] { cancelada = PreguntaCantidad(); });
      if (cancelada) {
        paso_([&] { borrarlinea(p_); });
        return true;
      }
      Calificadores();
      if (PrecioCero()) return PasoPrecio();
      Graba();
      return true;
    }
    Calificadores();
    if (PrecioCero()) return PasoPrecio();
    if (a_.TipoArticulo == "E") {
      // A top-up credits Pvp2 for the price of Pvp1 when Pvp2 is the larger.
      const double credito = a_.Pvp2 > 0 && a_.Pvp2 >= a_.Pvp1 ? a_.Pvp2 : a_.Pvp1;
      paso_([&] { frm_.txtCantidad.SetText(platform::CStr(credito)); });
      paso_([&] { frm_.txtPrecio.SetText(platform::CStr(a_.Pvp1)); });
    }
    Graba();
    return true;
  }

  void TextoLibre() {
    n_.ValorIntroducido.clear();
    n_.Cancelado = false;
    n_.TextoMensaje = "Modifique el concepto varios";
    p_.Parte<EstadoEntradaTactil>().ModoTeclado = 10;
    paso_([&] { p_.Parte<AnfitrionDialogos>().MuestraModal(kDialogoTextoLibre); });
    if (!n_.ValorIntroducido.empty() && !n_.Cancelado) {
      paso_([&] {
        frm_.TxtDescripcion.SetCaption(platform::Left(n_.ValorIntroducido, kLargoTextoLibre));
        texto_libre_ = true;
      });
    } else {
      paso_([&] { frm_.TxtDescripcion.SetCaption(a_.Descripcion); });
    }
  }

  // The quantity prompt: asked when the box holds no quantity of its own;
  // a weighed article's box holds the weight, which the prompt starts from
  // instead of 1, so that the scale's weight is never lost. True when the
  // prompt was asked and cancelled: a quantity typed before the article
  // asks nothing, and no other dialog's cancel stands for this prompt's.
  bool PreguntaCantidad() {
    const std::string cantidad = frm_.txtCantidad.Text();
    const bool sin_cantidad = !platform::IsNumeric(cantidad) || cantidad == "1" || CantidadEsCero();
    if (!sin_cantidad && !a_.StockMax) return false;
    n_.TextoMensaje = "Cambio de cantidad";
    n_.ValorIntroducido = sin_cantidad ? "1" : cantidad;
    n_.ParametroDialogo = "cantidad";
    n_.Cancelado = false;
    TecladoNumerico(p_);
    frm_.txtCantidad.SetText(n_.ValorIntroducido);
    if (sin_cantidad && platform::IsNumeric(n_.ParametroDialogo)) {
      frm_.txtPrecio.SetText(n_.ParametroDialogo);
    }
    return n_.Cancelado;
  }

  bool PrecioCero() {
    bool cero = false;
    paso_([&] { cero = frm_.txtPrecio.Text() == "0"; });
    return cero;
  }

  // The article has no price: it asks for one and is recorded at it unless
  // the prompt was cancelled. A "Y" article is recorded only at a price
  // given; without one it leaves (false), waiting in the entry line.
  bool PasoPrecio() {
    n_.ValorIntroducido = "0";
    n_.TextoMensaje = "Introduzca el Precio";
    n_.ParametroDialogo = kModoPrecio;
    n_.Cancelado = false;
    TecladoNumerico(p_);
    if (a_.TipoArticulo == "Y") {
      if (!PrecioDado(p_)) return false;
      paso_([&] { frm_.txtPrecio.SetText(n_.ValorIntroducido); });
      Graba();
      return true;
    }
    paso_([&] { frm_.txtPrecio.SetText(n_.ValorIntroducido); });
    // A top-up without a price credits nothing.
    if (a_.TipoArticulo == "E" && !a_.PararCantidad) {
      paso_([&] {
        if (frm_.txtPrecio.Text() == "0") frm_.txtCantidad.SetText("0");
      });
    }
    if (n_.Cancelado) {
      paso_([&] { borrarlinea(p_); });
    } else {
      Graba();
    }
    return true;
  }

  void Calificadores() {
    if (a_.Calificador) PasoCalificadores(p_);
  }

  void Graba() {
    paso_([&] { GrabaLineaMesa(p_, texto_libre_); });
  }

  void FinComun() {
    if (fin_.PideCuenta) paso_([&] { p_.Parte<PuertoDocumentos>().CmdF1_Click(); });
    if (a_.StockMax && forzado_peso_) {
      a_.PararCantidad = false;
      forzado_peso_ = false;
    }
  }

  Programa& p_;
  BotonArticulo& a_;
  SesionVenta& s_;
  EstadoNucleo& n_;
  FrmVentasTactilSuper& frm_;
  PasoInicio paso_;
  // This entry switched the record's PararCantidad on for want of a weight.
  bool forzado_peso_ = false;
  FinEntradaTactil fin_;
  // The description is the free text of a "VARIOS" article.
  bool texto_libre_ = false;
};

}  // namespace

void VerificaCodigoTactil(Programa& p, BotonArticulo& articulo) {
  try {
    EntradaTactil(p, articulo).Ejecuta();
  } catch (const std::exception& e) {
    EscribeLog(p, kNombre + DescripcionError(e));
  }
}
