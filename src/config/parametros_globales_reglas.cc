/*
 * Turns the text of a parameter row into changes to the program's settings, driven by the code's
 * entry in the table. AplicaParametroGlobal makes Null and text distinct, Aplica picks the
 * function for the entry's rule, and that function writes through the entry's accessors, Ajuste
 * and sometimes Ajuste2. PonValoresAntesGlobales has to run before the rows, because several rules
 * keep or combine the value already there. Conversions that can raise come before the writes, so a
 * refused row changes nothing.
 */
#include "config/parametros_globales_reglas.h"

#include <optional>
#include <string>
#include <type_traits>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_globales.h"
#include "core/programa.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

using R = ReglaGlobal;
// A row's value: nullopt for Null.
using Valor = std::optional<std::string>;

// Gives the setting behind an accessor, by reference. The entry must hold an accessor of type T:
// std::get throws std::bad_variant_access otherwise, so a rule and the type of its setting have to
// agree in the table.
template <class T>
T& Uno(Programa& p, const DestinoGlobal& d) {
  return std::get<Acceso<T>>(d)(p);
}

bool EsBlanco(const std::string& v) { return platform::Trim(v).empty(); }
// The test for Null comes first and keeps *v from being read without a value, so Null is never
// numeric.
bool EsNumerico(const Valor& v) { return v && platform::IsNumeric(*v); }

// Null keeps the flag, turns it on or turns it off, as SiNuloBandera says. A text "S" turns it on;
// another text turns it off only under OtroValor::kApaga and is otherwise ignored. A lower-case
// "s" counts as "S" only with Comparacion::kMayusculas.
void Bandera(Programa& p, const CodigoGlobal& c, const Valor& v) {
  bool& ajuste = Uno<bool>(p, c.Ajuste);
  if (!v) {
    if (c.SiNuloBandera != NuloBandera::kConserva) {
      ajuste = c.SiNuloBandera == NuloBandera::kEnciende;
    }
  } else {
    const std::string comparado = c.Compara == Comparacion::kMayusculas ? platform::UCase(*v) : *v;
    if (comparado == "S") {
      ajuste = true;
    } else if (c.SiOtro == OtroValor::kApaga) {
      ajuste = false;
    }
  }
  // The second flag, when the entry has one, copies the final state of the first, also when the
  // row left the first unchanged.
  if (c.Ajuste2.index() != 0) Uno<bool>(p, c.Ajuste2) = ajuste;
}

// Null is settled first, then blank, then the text itself. Under Blanco::kDa a value of two spaces
// gives Constante; under Blanco::kComoValor the same two spaces go on to ConForma like any other
// text.
void Texto(Programa& p, const CodigoGlobal& c, const Valor& v) {
  std::string& ajuste = Uno<std::string>(p, c.Ajuste);
  if (!v) {
    if (c.SiNulo == Nulo::kFalla) platform::Raise(platform::kInvalidUseOfNull);
    if (c.SiNulo == Nulo::kDa) ajuste = std::string(c.Constante);
    return;
  }
  if (c.SiBlanco != Blanco::kComoValor && EsBlanco(*v)) {
    if (c.SiBlanco == Blanco::kDa) ajuste = std::string(c.Constante);
    return;
  }
  ajuste = ConForma(*v, c.Forma);
}

// The limits are tested on the value as a double: up to 10 takes 10 and negative numbers but not
// 10.5, more than 4 refuses 4 and takes 5. Text that is no number is refused before CDbl could
// raise.
bool Acepta(const CodigoGlobal& c, const Valor& v) {
  if (!EsNumerico(v)) return false;
  const double n = platform::CDbl(*v);
  switch (c.Acepta) {
    case AceptaNumero::kNumericoHasta10:
      return n <= 10;
    case AceptaNumero::kNumericoNoCero:
      return n != 0;
    case AceptaNumero::kNumericoMasDe4:
      return n > 4;
    case AceptaNumero::kNumericoMasDe100:
      return n > 100;
    default:
      return true;
  }
}

// The value converted to the setting's type; the conversion raises before
// anything is written.
void Numero(Programa& p, const CodigoGlobal& c, const Valor& v) {
  std::optional<std::string> texto = v;
  // Without a test, a text goes straight to the conversion and raises if it is no number. With a
  // test, Null counts as refused, so SiRechazo decides and SiNulo is not looked at.
  if (c.Acepta == AceptaNumero::kSinPrueba) {
    if (!v && c.SiNulo == Nulo::kFalla) platform::Raise(platform::kInvalidUseOfNull);
  } else if (!Acepta(c, v)) {
    if (c.SiRechazo == Rechazo::kConserva) return;
    // An empty texto makes the visit below write Defecto.
    texto.reset();
  }
  std::visit(
      [&](auto acceso) {
        using X = decltype(acceso);
        // The setting's own type picks the conversion, which sets the range: "300" overflows a
        // uint8_t setting but fits an int16_t one.
        if constexpr (std::is_same_v<X, Acceso<uint8_t>>) {
          acceso(p) = texto ? platform::CByte(*texto) : static_cast<uint8_t>(c.Defecto);
        } else if constexpr (std::is_same_v<X, Acceso<int16_t>>) {
          acceso(p) = texto ? platform::CInt(*texto) : static_cast<int16_t>(c.Defecto);
        } else if constexpr (std::is_same_v<X, Acceso<double>>) {
          acceso(p) = texto ? platform::CDbl(*texto) : c.Defecto;
        }
      },
      c.Ajuste);
}

// The space is added before the search. "Menú" gives "Menú " and turns the second flag off, since
// "MEN" is found; Null gives a single space and turns it on.
void TextoMenu(Programa& p, const CodigoGlobal& c, const Valor& v) {
  std::string& menu = Uno<std::string>(p, c.Ajuste);
  menu = v.value_or("") + " ";
  Uno<bool>(p, c.Ajuste2) = platform::InStr(platform::UCase(menu), "MEN") == 0;
}

// Every TIPO_MONEDA row, Null or not, settles the symbol and the separator.
void TipoMoneda(Programa& p, const CodigoGlobal& c, const Valor& v) {
  std::string& tipo = Uno<std::string>(p, c.Ajuste);
  // Null keeps the currency already set, and the lines below still run on it. " sol " becomes
  // "SOL", which gives " S/" and turns the second setting off; anything else gives "€" and turns
  // it on.
  if (v) tipo = platform::UCase(platform::Trim(*v));
  const bool sol = tipo == "SOL";
  p.Parte<AjustesDocumentos>().SimboloMoneda = sol ? " S/" : "€";
  Uno<bool>(p, c.Ajuste2) = !sol;
}

// A band already reading "sin horario" (only an earlier row of either code
// can have set it) keeps the blind Z off.
void ZCiegaAuto(Programa& p, const CodigoGlobal& c, const Valor& v) {
  // The value is compared as it stands, so "s" leaves the blind Z off.
  bool& automatico = Uno<bool>(p, c.Ajuste);
  std::string& horario = Uno<std::string>(p, c.Ajuste2);
  if (!v) {
    automatico = false;
    horario = "sin horario";
  } else {
    automatico = *v == "S";
  }
  if (horario == "sin horario") automatico = false;
}

void ZCiegaAutoHorario(Programa& p, const CodigoGlobal& c, const Valor& v) {
  std::string& horario = Uno<std::string>(p, c.Ajuste);
  bool& automatico = Uno<bool>(p, c.Ajuste2);
  if (platform::UCase(horario) == "N") {
    horario = "sin horario";
  } else {
    horario = v ? platform::Trim(*v) : "sin horario";
  }
  // A real band leaves the flag alone. With "S" in the other row and Null in this one, the flag
  // ends off whichever row comes first, because both rules make this check last.
  if (horario == "sin horario") automatico = false;
}

// The first two characters of the stored value are not part of the
// password.
void ClaveCorreo(Programa& p, const CodigoGlobal& c, const Valor& v) {
  std::string& clave = Uno<std::string>(p, c.Ajuste);
  // Mid counts from 1, so "xy1234" gives "1234". Null and texts of up to three characters give an
  // empty password.
  clave = v && platform::Len(*v) > 3 ? platform::Mid(*v, 3) : "";
}

// The model is read as a number before the drawer flags are looked at, so
// a model that is no number fails the row and leaves CajonTipo as it was.
void CajonTipo(Programa& p, const CodigoGlobal& c, const Valor& v) {
  const std::string tipo = v.value_or("1");
  const double modelo = platform::CDbl(tipo);
  Uno<std::string>(p, c.Ajuste) = tipo;
  const auto& dispositivos = p.Parte<AjustesDispositivosGlobales>();
  // The drawer flags count as they stand when this row is applied, so they must be settled
  // earlier. Null reads as model 1 and never starts the link.
  if (modelo >= 2 && dispositivos.CajonAutomaticoActivo &&
      p.Parte<AjustesDispositivos>().CajonServidor) {
    auto& iniciar = p.Parte<ServiciosParametrosGlobales>().IniciarCajonAutomatico;
    if (iniciar) iniciar();
  }
}

void Pedidos(Programa& p, const CodigoGlobal& c, const Valor& v) {
  bool& activos = Uno<bool>(p, c.Ajuste);
  activos = v && platform::UCase(*v) == "S";
  // When orders are off, the second setting is left as it was.
  if (!activos) return;
  CreaLugarPedidos(p);
  Uno<bool>(p, c.Ajuste2) = true;
}

void Aplica(Programa& p, const CodigoGlobal& c, const Valor& v) {
  switch (c.Regla) {
    case R::kNada:
      return;
    case R::kBandera:
      return Bandera(p, c, v);
    case R::kBanderaSiYa: {
      bool& ajuste = Uno<bool>(p, c.Ajuste);
      // Can only turn the flag off: "S" keeps it on if it already was, and does not turn it on by
      // itself.
      ajuste = ajuste && v && platform::UCase(*v) == "S";
      return;
    }
    case R::kApaga:
      // The row's mere presence turns the setting off, whatever its value.
      Uno<bool>(p, c.Ajuste) = false;
      return;
    case R::kTexto:
      return Texto(p, c, v);
    case R::kTextoNumerico:
      Uno<std::string>(p, c.Ajuste) = EsNumerico(v) ? *v : "";
      return;
    case R::kNumero:
      return Numero(p, c, v);
    case R::kNumeroInicial: {
      int16_t& ajuste = Uno<int16_t>(p, c.Ajuste);
      // The conversion finishes before the assignment, so an overflow leaves the old number. Null
      // or text that is no number gives 0.
      ajuste = EsNumerico(v) ? platform::CInt(platform::Val(*v)) : int16_t{0};
      return;
    }
    case R::kTextoMenu:
      return TextoMenu(p, c, v);
    case R::kTipoMoneda:
      return TipoMoneda(p, c, v);
    case R::kZCiegaAuto:
      return ZCiegaAuto(p, c, v);
    case R::kZCiegaAutoHorario:
      return ZCiegaAutoHorario(p, c, v);
    case R::kClaveCorreo:
      return ClaveCorreo(p, c, v);
    case R::kCajonTipo:
      return CajonTipo(p, c, v);
    case R::kPedidos:
      return Pedidos(p, c, v);
  }
}

// Writes only when the kind of Antes fits the setting: bool to bool, text to string, int to a
// numeric type. With any other pairing the setting stays untouched.
void PonAntes(Programa& p, const CodigoGlobal& c) {
  std::visit(
      [&](auto acceso) {
        using X = decltype(acceso);
        const ValorAntes& antes = c.Antes;
        if constexpr (std::is_same_v<X, Acceso<bool>>) {
          if (auto* b = std::get_if<bool>(&antes)) acceso(p) = *b;
        } else if constexpr (std::is_same_v<X, Acceso<std::string>>) {
          if (auto* t = std::get_if<std::string_view>(&antes)) acceso(p) = std::string(*t);
        } else if constexpr (!std::is_same_v<X, std::monostate>) {
          using Numero = std::remove_reference_t<decltype(acceso(p))>;
          if (auto* n = std::get_if<int>(&antes)) acceso(p) = static_cast<Numero>(*n);
        }
      },
      c.Ajuste);
}

}  // namespace

void PonValoresAntesGlobales(Programa& p) {
  for (const CodigoGlobal& c : TablaParametrosGlobales()) PonAntes(p, c);
  auto& documentos = p.Parte<AjustesDocumentos>();
  // PonAntes reaches only the first accessor of an entry, so the settings that the menu and
  // currency rules fill on the side are given here.
  documentos.TextoMenuSinMen = false;
  documentos.SimboloMoneda = "€";
  documentos.MonedaEuro = true;
}

void AplicaParametroGlobal(Programa& p, const CodigoGlobal& codigo,
                           const platform::Variant& valor) {
  // An empty text stays a text and does not become Null; the rules treat the two differently.
  const Valor v = valor.IsNull() ? std::nullopt : Valor(valor.AsText());
  Aplica(p, codigo, v);
}
