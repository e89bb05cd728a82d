#include "entry/verifica_codigo.h"

#include <cstddef>
#include <exception>
#include <string>

#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/consultas.h"
#include "data/sesion_venta.h"
#include "entry/combinados.h"
#include "entry/comida_rapida.h"
#include "entry/licores.h"
#include "entry/menus.h"
#include "entry/pasos_linea.h"
#include "keyboard/graba_linea.h"
#include "keyboard/linea_entrada.h"
#include "keyboard/teclas_familias.h"
#include "mainwindow/balanza.h"
#include "mainwindow/puerto_documentos.h"
#include "platform/error.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "platform/variant.h"
#include "tables/contadores_apertura.h"

namespace {

Balanza& BalanzaDe(FrmVentasTactilSuper& frm) {
  Balanza* balanza = frm.Handler<Balanza>();
  if (balanza == nullptr) platform::Raise(platform::kObjectRequired);
  return *balanza;
}

// A text column; Null as "", for the letter tests.
std::string TextoONadaCodigo(const platform::Recordset& articulo, const char* columna) {
  const platform::Variant& valor = articulo[columna];
  return valor.IsNull() ? std::string() : valor.AsText();
}

// A code without an article (steps 6 to 10 of the road).
void ArticuloInexistente(Programa& p) {
  SesionVenta& sesion = p.Parte<SesionVenta>();
  EstadoNucleo& n = p.Nucleo();
  FrmVentasTactilSuper& frm = Ventana(p);
  if (sesion.FamiliaSeleccionada().empty()) {
    PasoEntrada(p, [&] {
      n.TipoMensaje = 1;
      n.TextoMensaje = "El articulo no existe " + frm.TxtCodigo.Text() +
                       "\rsi quiere crear el articulo, necesita seleccionar una familia";
      AgregaMensajeLista(p);
    });
    return;
  }
  // ArticuloNuevoAuto stays as read: one code not found never switches the
  // new-article form off for the rest of the run.
  if (!sesion.NuevoArticuloPulsado()) return;
  PasoEntrada(p, [&] { sesion.CodigoTecleado(platform::Trim(frm.TxtCodigo.Text())); });
  n.Cancelado = false;
  const bool mostrado =
      PasoEntrada(p, [&] { p.Parte<AnfitrionDialogos>().MuestraModal(kDialogoNuevoArticulo); });
  if (sesion.NuevoArticuloPulsado() || !mostrado) {
    PasoEntrada(p, [&] { frm.TxtCodigo.SetText(""); });
    PasoEntrada(p, [&] { BtFamilia_Click(p, 0); });
  } else if (n.Cancelado) {
    PasoEntrada(p, [&] { frm.TxtCodigo.SetText(""); });
  } else {
    PasoEntrada(p, [&] {
      int16_t tecla = 13;
      frm.TxtCodigo.KeyPress.Raise(tecla);
    });
    PasoEntrada(p, [&] { BtFamilia_Click(p, 0); });
  }
}

// The weight of an article sold by weight (step 14 of the road).
void TomaPeso(Programa& p) {
  FrmVentasTactilSuper& frm = Ventana(p);
  PasoEntrada(p, [&] {
    // Only a positive weight replaces the quantity: an empty or unreadable
    // weight box never wipes a quantity typed before the code.
    const std::string peso = BalanzaDe(frm).TxtCantidadPeso.Text();
    if (platform::IsNumeric(peso) && platform::CDbl(peso) > 0) frm.txtCantidad.SetText(peso);
  });
  PasoEntrada(p, [&] { BalanzaDe(frm).TxtCantidadPeso.SetText("0"); });
  PasoEntrada(p, [&] {
    // A till whose scale model is not a number has no displayed weight to
    // take.
    const std::string& modelo = p.Parte<AjustesDispositivos>().BalanzaTipo;
    Balanza& balanza = BalanzaDe(frm);
    const std::string mostrado = platform::Trim(balanza.Label7.Caption());
    if (!platform::IsNumeric(modelo) || platform::CDbl(modelo) != 0) return;
    if (!platform::IsNumeric(mostrado) || platform::CDbl(mostrado) == 0) return;
    const std::string cantidad = TextoCantidad(p, mostrado);
    frm.txtCantidad.SetText(cantidad);
    balanza.TxtCantidadPeso.SetText(cantidad);
  });
}

FinBloque Despacha(Programa& p, platform::Recordset& articulo) {
  std::string tipo;
  PasoEntrada(p, [&] { tipo = TextoONadaCodigo(articulo, "TipoArticulo"); });
  switch (BloqueDeTipo(tipo)) {
    case BloqueTecleado::kCombinadoComponentes:
    case BloqueTecleado::kCombinadoSegundo:
    case BloqueTecleado::kCombinadoTercero:
      return CombinadoTecleado(p, articulo, tipo);
    case BloqueTecleado::kMenuComidaRapida:
      return MenuComidaRapida(p, articulo);
    case BloqueTecleado::kMenuPlatos:
      return MenuPlatosTecleado(p, articulo);
    case BloqueTecleado::kLicorConRefresco:
      return LicorTecleado(p, articulo);
    case BloqueTecleado::kOrdinario:
      break;
  }
  return LineaArticuloOrdinario(p, articulo);
}

// The price stop of the ordinary article, with its "Y" exit.
FinBloque PrecioOrdinario(Programa& p, const std::string& tipo) {
  FrmVentasTactilSuper& frm = Ventana(p);
  PreguntaPrecio(p);
  // An article without a price is written only at a price given; without
  // one it waits in the entry line for one typed into txtPrecio, nothing
  // written or discarded.
  if (tipo == "Y" && !PrecioDado(p)) return FinBloque::kSalidaInmediata;
  PasoEntrada(p, [&] { frm.txtPrecio.SetText(p.Nucleo().ValorIntroducido); });
  if (p.Nucleo().Cancelado) {
    borrarlinea(p);
  } else {
    GrabaLineaMesa(p);
  }
  return FinBloque::kFin;
}

}  // namespace

BloqueTecleado BloqueDeTipo(const std::string& tipo) {
  if (tipo == "T") return BloqueTecleado::kCombinadoComponentes;
  if (tipo == "F") return BloqueTecleado::kMenuComidaRapida;
  if (tipo == "M") return BloqueTecleado::kMenuPlatos;
  if (tipo == "A") return BloqueTecleado::kCombinadoSegundo;
  if (tipo == "L") return BloqueTecleado::kLicorConRefresco;
  if (tipo == "V") return BloqueTecleado::kCombinadoTercero;
  return BloqueTecleado::kOrdinario;
}

FinBloque LineaArticuloOrdinario(Programa& p, platform::Recordset& articulo) {
  FrmVentasTactilSuper& frm = Ventana(p);
  PasoDescripcion(p, articulo, DescripcionTactilLinea::kColumna);
  PasoPrecioTarifa(p, articulo);
  PasoCantidadDefecto(p);
  PasoLugaresYFamilia(p, articulo);
  std::string tipo;
  PasoEntrada(p, [&] { tipo = TextoONadaCodigo(articulo, "TipoArticulo"); });
  auto sin_precio = [&] {
    return CondicionEntrada(p, [&] { return frm.txtPrecio.Text() == "0"; });
  };
  if (PideCantidadArticulo(p, articulo)) {
    if (!ParadaCantidad(p, true)) return FinBloque::kFin;
    if (TomaCalificadoresArticulo(p, articulo)) PasoCalificadores(p);
    if (sin_precio()) return PrecioOrdinario(p, tipo);
    GrabaLineaMesa(p);
    return FinBloque::kFin;
  }
  if (TomaCalificadoresArticulo(p, articulo)) PasoCalificadores(p);
  if (sin_precio()) return PrecioOrdinario(p, tipo);
  if (tipo == "E") {
    PasoEntrada(p, [&] {
      const double pvp1 = articulo["PVP1"].AsDouble();
      const double pvp2 = articulo["PVP2"].AsDouble();
      frm.txtCantidad.SetText(platform::CStr(pvp2 > 0 && pvp2 >= pvp1 ? pvp2 : pvp1));
    });
    PasoEntrada(p, [&] { frm.txtPrecio.SetText(platform::CStr(articulo["PVP1"].AsDouble())); });
  }
  GrabaLineaMesa(p);
  return FinBloque::kFin;
}

void VerificaCodigo(Programa& p) {
  SesionVenta& sesion = p.Parte<SesionVenta>();
  FrmVentasTactilSuper& frm = Ventana(p);
  // Prologue.
  AbreMesaSiCerradaEnBase(p);
  bool precuenta = false;
  sesion.EligeCalificadores({});

  // Look-up. A failed look-up says nothing about the article: it is
  // reported and the entry ends, with the code left in the box to try again.
  platform::Recordset articulo;
  try {
    const std::string codigo = frm.TxtCodigo.Text();
    articulo = BuscarArticuloCodigo(p, codigo, codigo);
  } catch (const std::exception& e) {
    EscribeLog(p, "VerificaCodigo" + DescripcionError(e));
    PasoEntrada(p, [&] {
      Avisa(p,
            "No se ha podido buscar el articulo " + frm.TxtCodigo.Text() + ": " + MotivoLlano(e));
    });
    return;
  }
  if (articulo.Eof()) {
    ArticuloInexistente(p);
  } else {
    // Each is its own step: one the record cannot give keeps the one before.
    std::string tipo = sesion.TipoArticuloActual();
    double iva = sesion.IvaArticuloActual();
    PasoEntrada(p, [&] { tipo = TextoONadaCodigo(articulo, "TipoArticulo"); });
    PasoEntrada(p, [&] { iva = articulo["IvaArticulo"].AsDouble(); });
    sesion.ArticuloTomado(tipo, iva);
    PasoEntrada(p, [&] {
      const platform::Variant& puntos = articulo["Puntos"];
      sesion.PuntosDeLinea(puntos.IsNull() ? 0 : static_cast<int32_t>(puntos.AsInt()));
    });
    PasoEntrada(p, [&] { frm.TxtCodigo.SetText(articulo["Codigo"].AsText()); });
    if (CondicionEntrada(p, [&] {
          const platform::Variant& maximo = articulo["stockmax"];
          return !maximo.IsNull() && maximo.AsDouble() == 1;
        })) {
      TomaPeso(p);
    }
    const FinBloque fin = Despacha(p, articulo);
    if (fin == FinBloque::kSalidaInmediata) return;
    precuenta = fin == FinBloque::kFinPrecuenta;
  }

  // The end of the road.
  if (precuenta) {
    PasoEntrada(p, [&] { p.Parte<PuertoDocumentos>().CmdF1_Click(); });
  }
  PasoEntrada(p, [&] { frm.TxtCodigo.SetText(""); });
}
