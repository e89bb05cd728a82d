/*
 * Turns stored parameter rows into typed settings, driven by a table in which each code carries
 * its conversion, its destination settings and their values before the rows.
 * PonValoresAntesDeLasFilas fills those values and must run before the rows, or it would overwrite
 * them. AplicaParametroLocal then takes one row, turns its Variant into an optional text and
 * passes it to Aplica, which chooses the conversion by Regla. The bool that comes back says
 * whether the value was taken and decides whether the setting is copied to the registry under the
 * code's Espejo name. Destinations are variants of accessors, so a conversion and its table row
 * must agree on the type.
 */
#include "config/parametros_locales_reglas.h"

#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

// Digits and commas, with at least one comma: the euro setting's list of
// byte codes.
bool EsListaCodigos(const std::string& v) {
  // A blank makes the test fail, so "27,116" passes and "27, 116" does not. A lone "27" fails too,
  // for lack of a comma, and is taken by the numeric test beside it in kEuro.
  return v.find(',') != std::string::npos &&
         v.find_first_not_of("0123456789,") == std::string::npos;
}

using C = Conversion;
// A row's value: nullopt for Null.
using Valor = std::optional<std::string>;

// Gives a reference to the setting itself, so assigning to the result changes the program.
// std::get throws std::bad_variant_access if the table row holds an accessor of another type, so a
// new row must match what its conversion asks for.
template <class T>
T& Uno(Programa& p, const Destino& d) {
  return std::get<Acceso<T>>(d)(p);
}

bool EsBlancoLocal(const std::string& v) { return platform::Trim(v).empty(); }
bool EsNumericoLocal(const Valor& v) { return v && platform::IsNumeric(*v); }
// Only the value is upper-cased, so texto must be given in upper case. Null equals nothing, and
// blanks count: "s" matches "S" but "S " does not.
bool Es(const Valor& v, std::string_view texto) { return v && platform::UCase(*v) == texto; }

// Returns a reference into v, which must outlive its use.
const std::string& NoNulo(const Valor& v) {
  if (!v) platform::Raise(platform::kInvalidUseOfNull);
  return *v;
}

// The text rules. True when the value itself was taken.
bool Texto(Programa& p, const CodigoLocal& f, const Valor& v) {
  std::string& ajuste = Uno<std::string>(p, f.Ajuste);
  if (!v) {
    if (f.SiNulo == Nulo::kFalla) platform::Raise(platform::kInvalidUseOfNull);
    // The constant stands in for the Null but the result is still false, so no registry mirror is
    // written for it.
    if (f.SiNulo == Nulo::kDa) ajuste = std::string(f.Constante);
    return false;
  }
  // Under kComoValor a blank is ordinary text and goes on to be stored; the other rules either put
  // the constant or leave the setting as it was.
  if (f.SiBlanco != Blanco::kComoValor && EsBlancoLocal(*v)) {
    if (f.SiBlanco == Blanco::kDa) ajuste = std::string(f.Constante);
    return false;
  }
  ajuste = ConForma(*v, f.Forma);
  return true;
}

bool Acepta(const CodigoLocal& f, const Valor& v) {
  // Lets through a text that is no number, so the conversion in Numero raises for it. The other
  // kinds reject such a text here and the default is used.
  if (f.Acepta == Aceptado::kNoNulo) return v.has_value();
  if (!EsNumericoLocal(v)) return false;
  // The limits are checked on the number before rounding: under kNumerico0a4 a 4.4 is refused,
  // although it would round to 4.
  const double n = platform::CDbl(*v);
  switch (f.Acepta) {
    case Aceptado::kNumericoNoCero:
      return n != 0;
    case Aceptado::kNumericoPositivo:
      return n > 0;
    case Aceptado::kNumerico0a4:
      return n >= 0 && n <= 4;
    default:
      return true;
  }
}

// A value that passes converts to the setting's type, rounded half to even.
void Numero(Programa& p, const CodigoLocal& f, const Valor& v) {
  const bool pasa = Acepta(f, v);
  // The width of the destination chooses the conversion, and with it the allowed range. For a
  // uint8_t setting, 300 passes kNumericoPositivo but CByte raises an overflow before anything is
  // assigned, whereas a refused value quietly gives Defecto.
  std::visit(
      [&](auto acceso) {
        using A = decltype(acceso);
        if constexpr (std::is_same_v<A, Acceso<uint8_t>>) {
          acceso(p) = pasa ? platform::CByte(*v) : static_cast<uint8_t>(f.Defecto);
        } else if constexpr (std::is_same_v<A, Acceso<int16_t>>) {
          acceso(p) = pasa ? platform::CInt(*v) : static_cast<int16_t>(f.Defecto);
        } else if constexpr (std::is_same_v<A, Acceso<int32_t>>) {
          acceso(p) = pasa ? platform::CLng(*v) : static_cast<int32_t>(f.Defecto);
        }
      },
      f.Ajuste);
}

// Points by the number of the size code; a value that is no number fails
// its comparison and leaves the size of 0.
void Tamano(Programa& p, const CodigoLocal& f, const Valor& v) {
  struct Punto {
    double codigo;
    uint8_t puntos;
  };
  // Codes not listed give 9 points, so code 1 means 9 in both tables, while code 3 gives 11 for
  // articles and 9 for families.
  static constexpr Punto kFamilia[] = {{0, 8}, {2, 10}};
  static constexpr Punto kArticulo[] = {{0, 8}, {2, 10}, {3, 11}, {4, 7}, {5, 6}};
  uint8_t& ajuste = Uno<uint8_t>(p, f.Ajuste);
  if (!v) {
    ajuste = 9;
    return;
  }
  if (!platform::IsNumeric(*v)) {
    ajuste = 8;
    platform::Raise(platform::kTypeMismatch);
  }
  const double n = platform::CDbl(*v);
  uint8_t puntos = 9;
  if (f.Regla == C::kTamanoFamilia) {
    for (const Punto& x : kFamilia) {
      // Compared as doubles without rounding: 2.5 matches no code and leaves 9.
      if (x.codigo == n) puntos = x.puntos;
    }
  } else {
    for (const Punto& x : kArticulo) {
      if (x.codigo == n) puntos = x.puntos;
    }
  }
  ajuste = puntos;
}

// SIGUIENTESPLATOS drops every blank of a list with commas; PUERTOOFFICE
// keeps the value exactly.
void Lista(Programa& p, const CodigoLocal& f, const Valor& v) {
  std::vector<std::string>& lista = Uno<std::vector<std::string>>(p, f.Ajuste);
  // Cleared before the Null check, so a Null raises with the list already empty and not with old
  // items in it.
  lista.clear();
  const std::string& texto = NoNulo(v);
  const bool siguientes = f.Regla == C::kListaSiguientes;
  if (texto.find(',') == std::string::npos) {
    // Without a comma only the outer blanks go: "1 2" stays one item, while "1 2,3" becomes "12"
    // and "3" in the loop below.
    lista.push_back(siguientes ? platform::Trim(texto) : texto);
    return;
  }
  // The first item must exist before the loop, which appends to lista.back(). Each comma opens
  // another, so "A,,B" gives three items with an empty one in the middle, and a trailing comma
  // leaves an empty last item.
  lista.emplace_back();
  for (char c : texto) {
    if (c == ',') {
      lista.emplace_back();
    } else if (!(siguientes && c == ' ')) {
      lista.back() += c;
    }
  }
}

void Foto(Programa& p, const CodigoLocal& f, const Valor& v) {
  std::string& foto = Uno<std::string>(p, f.Ajuste);
  // The marker is compared exactly; "sinfoto" would be taken as a file name.
  if (!v || *v == "SINFOTO") {
    foto = "SINFOTO";
    return;
  }
  foto = *v;
  auto& carga = p.Parte<VariablesInicio>().CargaImagenResta;
  // The name stays in the setting even when the file is not found; only the loading is skipped.
  // The loader is a callback that may not be set, hence the second test.
  if (!ExisteFichero(p, foto).empty() && carga) carga(foto);
}

void ServidorSql(Programa& p, const CodigoLocal& f, const Valor& v) {
  std::string& servidor = Uno<std::string>(p, f.Ajuste);
  if (!v || EsBlancoLocal(*v)) {
    // Only the flag changes; the server name keeps its earlier value. A usable name does not turn
    // the flag on here.
    Uno<bool>(p, f.Ajuste2) = false;
    return;
  }
  servidor = platform::UCase(platform::Trim(*v));
  // A dot marks a network address or a full host name, which gets the port: with PuertoSql "1433",
  // "srv.red" becomes "SRV.RED,1433". The loopback address and "LOCAL" are replaced by this
  // computer's name, and they and plain names get the instance suffix instead.
  if (servidor.find('.') != std::string::npos) {
    servidor = servidor == "127.0.0.1" ? DameNombreOrdenador(p) + InstanciaSqlServer(p)
                                       : servidor + "," + p.Parte<AjustesSistema>().PuertoSql;
  } else {
    servidor = (servidor == "LOCAL" ? DameNombreOrdenador(p) : servidor) + InstanciaSqlServer(p);
  }
}

// Writes one of the program's values outside programs read. A store that
// cannot be written is a failure of the reading, not of a database.
void GuardaEnRegistro(Programa& p, std::string_view clave, const std::string& valor) {
  try {
    p.Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, std::string(clave), valor);
  } catch (const platform::Error& e) {
    // Keeps the description but replaces the code, so the step's handler does not see the store's
    // own error number.
    throw platform::Error(platform::kInvalidProcedureCall, e.description());
  }
}

// The conversions that are not text rules. True when the value was taken.
bool Aplica(Programa& p, const CodigoLocal& f, const Valor& v) {
  switch (f.Regla) {
    case C::kNoLeido:
    case C::kNada:
      return false;
    case C::kBandera:
      Uno<bool>(p, f.Ajuste) = Es(v, "S");
      return true;
    case C::kBanderaExacta:
      // Unlike kBandera, which also accepts "s", this takes only a capital "S"; the next rule
      // ignores outer blanks but still needs the capital.
      Uno<bool>(p, f.Ajuste) = v && *v == "S";
      return true;
    case C::kBanderaExactaRecortada:
      Uno<bool>(p, f.Ajuste) = v && platform::Trim(*v) == "S";
      return true;
    case C::kBanderaInvertida:
      Uno<bool>(p, f.Ajuste) = !Es(v, "S");
      return true;
    case C::kBanderaN:
      // Everything except "N" or "n" gives true, Null included, so an absent value leaves the flag
      // on.
      Uno<bool>(p, f.Ajuste) = !Es(v, "N");
      return true;
    case C::kFalso:
      Uno<bool>(p, f.Ajuste) = false;
      return true;
    case C::kVerdaderoComprobado: {
      // Set before the check, so the flag stays true even when the text is refused with an error.
      Uno<bool>(p, f.Ajuste) = true;
      const std::string palabra = platform::UCase(platform::Trim(NoNulo(v)));
      if (!platform::IsNumeric(*v) && palabra != "TRUE" && palabra != "FALSE") {
        platform::Raise(platform::kTypeMismatch);
      }
      return true;
    }
    case C::kBanderaYCopia:
      Uno<bool>(p, f.Ajuste) = Es(v, "S");
      Uno<bool>(p, f.Ajuste2) = Uno<bool>(p, f.Ajuste);
      return true;
    case C::kBanderaQueActiva:
      Uno<bool>(p, f.Ajuste) = Es(v, "S");
      // Only ever switches the second flag on: a value other than "S" leaves it as it was, so it
      // can have been set elsewhere.
      if (Uno<bool>(p, f.Ajuste)) Uno<bool>(p, f.Ajuste2) = true;
      return true;
    case C::kTexto:
      return Texto(p, f, v);
    case C::kAncho:
      Uno<std::string>(p, f.Ajuste) = EsNumericoLocal(v) ? *v : "48";
      return true;
    case C::kEuro:
      // Returns without touching the setting, which keeps its value from before the rows.
      if (!v || EsBlancoLocal(*v)) return false;
      // A list of decimal codes ("27,116,19,213") is the printer's own euro
      // bytes: kept as a list, not taken for a text that is no number.
      Uno<std::string>(p, f.Ajuste) =
          platform::IsNumeric(*v) || EsListaCodigos(*v) ? platform::UCase(*v) : "0";
      return true;
    case C::kNumericoOCero:
      Uno<std::string>(p, f.Ajuste) = EsNumericoLocal(v) ? *v : "0";
      return true;
    case C::kSiNo:
      if (!v) return false;
      Uno<std::string>(p, f.Ajuste) = Es(v, "S") ? "S" : "N";
      return true;
    case C::kPosicion:
      if (!v) return false;
      Uno<std::string>(p, f.Ajuste) = platform::IsNumeric(*v) ? *v : std::string(f.Constante);
      return true;
    case C::kFondoCajon: {
      std::string& fondo = Uno<std::string>(p, f.Ajuste);
      fondo = Es(v, "S") ? "0" : "1";
      GuardaEnRegistro(p, "CAJON_BACKGROUND", platform::Val(fondo) == 1 ? "S" : "N");
      return true;
    }
    case C::kCarpetaResultado: {
      std::string& resultado = Uno<std::string>(p, f.Ajuste);
      // The drawer folder is the fallback for a Null or blank value. It is copied as it stands
      // now, so a row that changes CajonRuta later does not alter this setting.
      resultado = p.Parte<AjustesDispositivos>().CajonRuta;
      if (!v || EsBlancoLocal(*v)) return false;
      resultado = platform::UCase(*v);
      return true;
    }
    case C::kImpresoraAuxiliar: {
      std::string& impresora = Uno<std::string>(p, f.Ajuste);
      impresora = !v || EsBlancoLocal(*v) ? "SINIMPRESORA" : platform::UCase(*v);
      Uno<bool>(p, f.Ajuste2) = impresora != "SINIMPRESORA";
      return true;
    }
    case C::kVisor: {
      // No display means a Null or exactly one blank.
      const bool hay = v && *v != " ";
      Uno<std::string>(p, f.Ajuste) = hay ? *v : "";
      Uno<bool>(p, f.Ajuste2) = hay;
      return true;
    }
    case C::kFoto:
      Foto(p, f, v);
      return true;
    case C::kServidorSql:
      ServidorSql(p, f, v);
      return true;
    case C::kMesaPedidos: {
      const bool numerico = EsNumericoLocal(v);
      if (numerico) Uno<std::string>(p, f.Ajuste) = *v;
      // Remembered because LeeFilasParametrosLocales replaces the table with MesaDefecto when this
      // is false; the setting itself is not changed here by a text that is no number.
      p.Parte<VariablesInicio>().PedidosMesaNumerico = numerico;
      return numerico;
    }
    case C::kCajaFamilias:
      if (!v || EsBlancoLocal(*v)) {
        // Left empty on purpose as a request for CajaDefecto, which the reading fills in after the
        // last row. A text that is no number changes nothing.
        Uno<std::string>(p, f.Ajuste).clear();
      } else if (platform::IsNumeric(platform::Trim(*v))) {
        Uno<std::string>(p, f.Ajuste) = *v;
      }
      return true;
    case C::kNumero:
      Numero(p, f, v);
      return true;
    case C::kTamanoOficina: {
      uint8_t& tamano = Uno<uint8_t>(p, f.Ajuste);
      if (EsNumericoLocal(v)) {
        tamano = platform::CByte(*v);
      } else {
        // Accepts the flag form as well as a number: "S" means size 2, and Null or other text
        // means 0.
        tamano = Es(v, "S") ? 2 : 0;
      }
      return true;
    }
    case C::kTamanoFamilia:
    case C::kTamanoArticulo:
      Tamano(p, f, v);
      return true;
    case C::kListaSiguientes:
    case C::kListaOffice:
      Lista(p, f, v);
      return true;
  }
  return false;
}

// Writes the value only where its type suits the destination: bool to bool, text to std::string,
// int to the three integer widths. Other pairs do nothing, without an error, so a mismatched table
// row shows up only as a setting that was not initialised.
template <class T>
void Pon(Programa& p, const Destino& d, const T& valor) {
  std::visit(
      [&](auto acceso) {
        using A = decltype(acceso);
        if constexpr (std::is_same_v<A, Acceso<bool>>) {
          if constexpr (std::is_same_v<T, bool>) acceso(p) = valor;
        } else if constexpr (std::is_same_v<A, Acceso<std::string>>) {
          if constexpr (std::is_same_v<T, std::string_view>) acceso(p) = std::string(valor);
        } else if constexpr (std::is_same_v<A, Acceso<uint8_t>> ||
                             std::is_same_v<A, Acceso<int16_t>> ||
                             std::is_same_v<A, Acceso<int32_t>>) {
          using Numero = std::remove_reference_t<decltype(acceso(p))>;
          // A plain cast with no range check, so the table's int must fit the setting's width.
          if constexpr (std::is_same_v<T, int>) acceso(p) = static_cast<Numero>(valor);
        }
      },
      d);
}

void PonAntes(Programa& p, const Destino& d, const ValorAntes& antes) {
  std::visit(
      [&](const auto& valor) {
        // std::monostate means the table gives no value before the rows, and the setting keeps
        // what it had.
        if constexpr (!std::is_same_v<std::decay_t<decltype(valor)>, std::monostate>) {
          Pon(p, d, valor);
        }
      },
      antes);
}

}  // namespace

void PonValoresAntesDeLasFilas(Programa& p) {
  for (const CodigoLocal& fila : TablaParametrosLocales()) {
    PonAntes(p, fila.Ajuste, fila.Antes);
    PonAntes(p, fila.Ajuste2, fila.Antes2);
  }
}

void AplicaParametroLocal(Programa& p, const CodigoLocal& fila, const platform::Variant& valor) {
  const Valor v = valor.IsNull() ? std::nullopt : Valor(valor.AsText());
  const bool tomado = Aplica(p, fila, v);
  // An error in Aplica skips this, so a refused value never reaches the registry.
  if (tomado && !fila.Espejo.empty()) {
    // Mirrors the converted setting, not the stored text: a kAncho row holding "abc" is mirrored
    // as "48". A code with an Espejo must therefore have a text setting as its destination.
    GuardaEnRegistro(p, fila.Espejo, Uno<std::string>(p, fila.Ajuste));
  }
}
