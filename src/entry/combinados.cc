#include "entry/combinados.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "data/sesion_venta.h"
#include "entry/pasos_linea.h"
#include "entry/varios_operadores.h"
#include "entry/verifica_codigo.h"
#include "entry/verifica_tactil.h"
#include "masterdata/boton_articulo.h"
#include "platform/regional.h"
#include "platform/screen.h"
#include "platform/variant.h"
#include "tables/comandos_mesa.h"

namespace {

constexpr char kRegistroTecleado[] = "VerificaCodigo";
constexpr char kRegistroTactil[] = "VerificaCodigoTactil";

// The current table's opening time, end time and warned flag.
const ComandoAlmacenado kEstadoMesa{
    "EstadoMesa", "SELECT Cliente, Fecha, Hora, HoraFin, Avisado FROM DefMesas WHERE nMesa = ?", 1};

// The units the dialog is asked for: the quantity typed, or "1".
std::string UnidadesTecleadas(Programa& p) {
  const std::string cantidad = Ventana(p).txtCantidad.Text();
  return cantidad.empty() ? "1" : cantidad;
}

std::string TextoONada(const platform::Variant& valor) {
  return valor.IsNull() ? std::string() : valor.AsText();
}

// Minutes since midnight of "H:MM" or "HH:MM" (seconds allowed after them);
// nothing for any other text.
std::optional<int> MinutosDeTexto(const std::string& texto) {
  const std::string t = platform::Trim(texto);
  const size_t dos_puntos = t.find(':');
  if (dos_puntos == std::string::npos || dos_puntos == 0 || dos_puntos > 2) return std::nullopt;
  const std::string horas = t.substr(0, dos_puntos);
  const std::string minutos = t.substr(dos_puntos + 1, 2);
  const std::string resto = t.substr(dos_puntos + 1 + minutos.size());
  auto digitos = [](const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  };
  if (!digitos(horas) || minutos.size() != 2 || !digitos(minutos)) return std::nullopt;
  if (!resto.empty() && !(resto.size() == 3 && resto[0] == ':' && digitos(resto.substr(1)))) {
    return std::nullopt;
  }
  const int h = std::stoi(horas);
  const int m = std::stoi(minutos);
  if (h > 23 || m > 59) return std::nullopt;
  return h * 60 + m;
}

// A time of day of a DefMesas column: a date value, or a text whose time
// is its last word ("20:00", "30/12/1899 20:00:00").
std::optional<int> MinutosDeColumna(const platform::Variant& valor) {
  if (valor.IsNull() || valor.IsEmpty()) return std::nullopt;
  if (valor.type() == platform::VariantType::kDate) {
    const platform::DateTime hora = valor.AsDateTime();
    return hora.Hour() * 60 + hora.Minute();
  }
  const std::string texto = platform::Trim(valor.AsText());
  const size_t blanco = texto.rfind(' ');
  return MinutosDeTexto(blanco == std::string::npos ? texto : texto.substr(blanco + 1));
}

std::string TextoHora(int minutos) {
  const int h = minutos / 60;
  const int m = minutos % 60;
  std::string texto;
  texto += static_cast<char>('0' + h / 10);
  texto += static_cast<char>('0' + h % 10);
  texto += ':';
  texto += static_cast<char>('0' + m / 10);
  texto += static_cast<char>('0' + m % 10);
  return texto;
}

// A chosen code that names no article: said on the message list, the code
// left in the box, selected, for the user to see which one.
void ComponenteInexistente(Programa& p, const ReglasCombinado& r) {
  EstadoNucleo& n = p.Nucleo();
  platform::TextBox& codigo = Ventana(p).TxtCodigo;
  ConRegistro(p, r.Registro, [&] {
    n.TipoMensaje = 1;
    n.TextoMensaje = r.MensajeFalta;
    AgregaMensajeLista(p);
  });
  ConRegistro(p, r.Registro, [&] {
    codigo.SetSelStart(0);
    codigo.SetSelLength(static_cast<int32_t>(codigo.Text().size()));
  });
  p.Parte<SesionVenta>().PuntosDeLinea(0);
}

int32_t PuntosComponente(const ReglasCombinado& r, const platform::Recordset& c) {
  const platform::Variant& valor = c["Puntos"];
  const double puntos = valor.IsNull() ? 0 : valor.AsDouble();
  if (r.Multi == nullptr) return static_cast<int32_t>(puntos);
  return r.PuntosRedondeados ? PuntosOperadorV(*r.Multi, puntos) : PuntosOperador(*r.Multi, puntos);
}

// The stops and the writing of one component line, its entry filled.
void EscribeComponente(Programa& p, const ReglasCombinado& r, const platform::Recordset& c) {
  const bool parada = PideCantidadArticulo(p, c);
  bool calificadores = false;
  switch (r.Calificadores) {
    case CalificadoresComponente::kNinguno:
      break;
    case CalificadoresComponente::kDelComponenteConParada:
      calificadores = parada && TomaCalificadoresArticulo(p, c);
      break;
    case CalificadoresComponente::kDeLaCombinacionConParada:
      calificadores = parada && r.CalificadorCombinacion;
      break;
    case CalificadoresComponente::kDeLaCombinacionSiempre:
      calificadores = r.CalificadorCombinacion;
      break;
  }
  // Several operators share one entry: no operator is asked for a
  // quantity or modifiers of his own.
  if (r.Multi == nullptr) {
    if (parada && !ParadaCantidad(p)) return;
    if (calificadores) PasoCalificadores(p);
  }
  // The price prompt of a component that asked no quantity is told its
  // price goes with one.
  const char* modo = !parada && r.CantidadEnPrecio ? "cantidad" : kModoPrecio;
  if (r.Multi == nullptr) {
    ParadaPrecio(p, nullptr, modo);
  } else {
    // The price known, asked or not: the operator's share of the line's
    // amount at it.
    ParadaPrecio(
        p, [&] { PrecioDeParteLinea(p, *r.Multi); }, modo);
  }
}

// The entry line of one component, from its row.
void LlenaComponente(Programa& p, const ReglasCombinado& r, const std::string& codigo,
                     const platform::Recordset& c) {
  FrmVentasTactilSuper& frm = Ventana(p);
  SesionVenta& s = p.Parte<SesionVenta>();
  auto paso = [&](auto&& f) { return ConRegistro(p, r.Registro, f); };
  paso([&] { frm.TxtCodigo.SetText(codigo); });
  if (r.CodigoDelComponente) paso([&] { frm.TxtCodigo.SetText(c["Codigo"].AsText()); });
  if (r.TipoDelComponente) paso([&] { s.TipoDeLinea(TextoONada(c["TipoArticulo"])); });
  PasoDescripcion(p, c,
                  r.DescripcionDeLaCombinacion ? DescripcionTactilLinea::kSinTocar
                                               : DescripcionTactilLinea::kLeyenda);
  if (r.PuntosDelComponente) paso([&] { s.PuntosDeLinea(PuntosComponente(r, c)); });
  if (r.AmpliaHora) {
    std::string tipo;
    paso([&] { tipo = TextoONada(c["TipoArticulo"]); });
    if (tipo != "A") AmpliaHoraMesa(p, r.Registro, frm.TxtDescripcion.Caption());
  }
  if (r.CantidadUno) paso([&] { frm.txtCantidad.SetText("1"); });
  PasoPrecioTarifa(p, c);
  if (r.Multi != nullptr) {
    paso([&] { CantidadDeParte(p, *r.Multi); });
  } else {
    PasoCantidadDefecto(p);
  }
  PasoLugaresYFamilia(p, c);
}

}  // namespace

void MuestraCombinacion(Programa& p, const std::string& registro, const std::string& letra,
                        const std::string& unidades) {
  EstadoNucleo& n = p.Nucleo();
  FrmVentasTactilSuper& frm = Ventana(p);
  p.Parte<SeleccionCombinado>().TipoArticuloSeleccion = letra;
  n.ValorIntroducido = unidades;
  n.TextoMensaje = frm.TxtDescripcion.Caption();
  ConRegistro(p, registro, [&] { n.ParametroDialogo = frm.TxtCodigo.Text(); });
  // Only what this dialog hands back is entered: never the components of
  // the article before, nor a cancel left by an earlier dialog.
  n.ComponentesCombinado.clear();
  n.Cancelado = false;
  ConRegistro(p, registro, [&] { p.Parte<AnfitrionDialogos>().MuestraModal(kDialogoCombinacion); });
  if (n.Cancelado) n.ComponentesCombinado.clear();
}

bool BucleComponentes(Programa& p, const ReglasCombinado& r) {
  FrmVentasTactilSuper& frm = Ventana(p);
  // The bound is taken once: a dialog of a component's stops never changes
  // which components are entered.
  const std::vector<std::string> lista = p.Nucleo().ComponentesCombinado;
  // Every code is read before the first line is written, so that a code
  // without an article never leaves half a combination on the table.
  std::vector<platform::Recordset> filas(lista.size());
  for (size_t i = 1; i < lista.size(); ++i) {
    if (lista[i].empty()) continue;
    ConRegistro(p, r.Registro, [&] { frm.TxtCodigo.SetText(lista[i]); });
    filas[i] = BuscaComponente(p);
    // A failed test counts as met: a row that cannot be read is no article.
    bool falta = true;
    ConRegistro(p, r.Registro, [&] { falta = filas[i].Eof(); });
    if (falta) {
      ComponenteInexistente(p, r);
      return false;
    }
  }
  const platform::Recordset* ultimo = nullptr;
  for (size_t i = 1; i < lista.size(); ++i) {
    if (!lista[i].empty()) {
      ultimo = &filas[i];
      LlenaComponente(p, r, lista[i], filas[i]);
      EscribeComponente(p, r, filas[i]);
    }
    if (r.TrasComponente) r.TrasComponente(ultimo);
  }
  return true;
}

std::string sacahora(const std::string& texto) {
  const size_t guion = texto.rfind('-');
  return platform::Trim(guion == std::string::npos ? texto : texto.substr(guion + 1));
}

void AmpliaHoraMesa(Programa& p, const std::string& registro, const std::string& descripcion) {
  const std::optional<int> duracion = MinutosDeTexto(sacahora(sacahora(descripcion)));
  if (!duracion) {
    // A duration that cannot be read extends nothing: a wrong end time
    // would warn the table at the wrong moment.
    EscribeLog(p, registro + "La duracion de \"" + descripcion + "\" no es una hora");
    return;
  }
  ConRegistro(p, registro, [&] {
    DataEnvironment1& de = DE(p);
    const std::string& mesa = p.Parte<SesionVenta>().MesaActual();
    platform::Recordset& abierto = de.Rs(kEstadoMesa.Nombre);
    if (abierto.State() == 1) abierto.Close();
    de.Ejecuta(kEstadoMesa, {platform::Variant(mesa)});
    platform::Recordset& rs = de.Rs(kEstadoMesa.Nombre);
    std::optional<int> base;
    if (!rs.Eof()) {
      const platform::Variant& avisado = rs["Avisado"];
      const bool aviso = !avisado.IsNull() && avisado.AsBool();
      base = MinutosDeColumna(rs[aviso ? "HoraFin" : "Hora"]);
    }
    rs.Close();
    if (!base) {
      EscribeLog(p, registro + "La mesa " + mesa + " no tiene una hora de la que contar");
      return;
    }
    const int fin = (*base + *duracion) % (24 * 60);
    de.Ejecuta(kMeteHoraSalida, {platform::Variant(TextoHora(fin)),
                                 ValorColumna(p, "0", TipoColumna::kBit), platform::Variant(mesa)});
  });
}

FinBloque CombinadoTecleado(Programa& p, platform::Recordset& articulo, const std::string& letra) {
  FrmVentasTactilSuper& frm = Ventana(p);
  if (letra == "A") p.Pantalla().SetMousePointer(platform::kPointerHourglass);
  const std::string unidades = UnidadesTecleadas(p);
  PasoEntrada(p, [&] { frm.TxtDescripcion.SetCaption(articulo["Descripcion"].AsText()); });
  MuestraCombinacion(p, kRegistroTecleado, letra, unidades);
  ReglasCombinado r;
  r.Registro = kRegistroTecleado;
  r.MensajeFalta = letra == "A" ? kCombinadoNoGenerado : kCombinacionNoGenerada;
  r.CodigoDelComponente = letra == "T";
  r.CantidadUno = letra == "A";
  r.CantidadEnPrecio = letra == "V";
  return BucleComponentes(p, r) ? FinBloque::kFin : FinBloque::kSalidaInmediata;
}

namespace {

// The touch entry's "Z", "T", "V" and "A", for one operator (multi null)
// or for the operator of the several-operators entry.
bool CombinadoTocado(Programa& p, BotonArticulo& a, const std::string& letra,
                     ContextoMulti* multi) {
  FrmVentasTactilSuper& frm = Ventana(p);
  const std::string registro = multi != nullptr ? kRegistroMulti : kRegistroTactil;
  p.Pantalla().SetMousePointer(platform::kPointerHourglass);
  ConRegistro(p, registro, [&] { frm.TxtDescripcion.SetCaption(a.Descripcion); });
  if (multi == nullptr) {
    MuestraCombinacion(p, registro, letra, UnidadesTecleadas(p));
  } else if (!multi->DialogoPreguntado) {
    // Each operator takes the same components, chosen once for his share.
    MuestraCombinacion(p, registro, letra, ParteOperador(p, *multi, multi->Q));
    multi->DialogoPreguntado = true;
  }
  const bool combinacion = letra == "Z" || letra == "T";
  if (combinacion) p.Parte<SesionVenta>().DescripcionDeLinea(frm.TxtDescripcion.Caption());
  ReglasCombinado r;
  r.Registro = registro;
  r.MensajeFalta = letra == "A" ? kCombinadoNoGenerado : kCombinacionNoGenerada;
  r.CantidadUno = multi == nullptr && (letra == "Z" || letra == "A");
  r.TipoDelComponente = letra == "Z";
  r.DescripcionDeLaCombinacion = combinacion;
  r.PuntosDelComponente = true;
  r.AmpliaHora = letra == "A";
  r.Calificadores = letra == "T" ? CalificadoresComponente::kDeLaCombinacionSiempre
                                 : CalificadoresComponente::kDeLaCombinacionConParada;
  r.CalificadorCombinacion = a.Calificador;
  r.Multi = multi;
  if (multi != nullptr) r.PuntosRedondeados = letra == "V";
  return BucleComponentes(p, r);
}

}  // namespace

void CombinadoTactil(Programa& p, BotonArticulo& articulo, const std::string& letra,
                     FinEntradaTactil& fin) {
  fin.SalirYa = !CombinadoTocado(p, articulo, letra, nullptr);
}

bool CombinadoVariosOperadores(Programa& p, BotonArticulo& articulo, const std::string& letra,
                               ContextoMulti& ctx) {
  return CombinadoTocado(p, articulo, letra, &ctx);
}
