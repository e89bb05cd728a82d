#include "tables/sesion_caja.h"

#include <optional>
#include <string>
#include <utility>

#include "core/clave.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/registros_caja.h"
#include "data/registros_valores.h"
#include "data/usuarios.h"
#include "mainwindow/puerto_aparcados.h"
#include "platform/regional_dates.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "platform/variant.h"
#include "startup/apagar.h"
#include "tables/dinero_inicio.h"
#include "tables/operador.h"

namespace {

using platform::Variant;

constexpr char kCodigoSesion[] = "SESION";
constexpr char kPrimeraVez[] = "Sesión abierta por primera Vez";
constexpr char kApagado[] =
    "El equipo se va a apagar. Ha superado en número maximo de intentos para apertura de sesión";
constexpr char kClaveAdministrador[] =
    "Introduzca clave de Administrador o usuario Avanzado para salir a Windows";
constexpr char kSinClave[] =
    "No hay clave de apertura de sesión. El administrador debe definir la clave SESION para "
    "abrir la sesión de caja.";

enum class Clave { kCorrecta, kErronea, kSinDefinir };

// One check's steps, each under the check's trap.
class Comprobacion {
 public:
  Comprobacion(Programa& p, const char* nombre)
      : p_(p), n_(p.Nucleo()), nombre_(nombre), caja_(p.Parte<AjustesPedidos>().CajaDefecto) {}

  template <class F>
  bool Paso(F&& cuerpo) {
    return ConRegistro(p_, nombre_, std::forward<F>(cuerpo));
  }

  // The till's row: whether there is one, and its state and closing date
  // (formatted "DD/MM/YYYY" or as stored).
  bool LeeEstado(bool& abierta, std::string& cierre, bool fecha_formateada) {
    bool hay_fila = true;
    Paso([&] {
      DataEnvironment1& de = DE(p_);
      de.Ejecuta(kComandoEstadoSesion, {Variant(caja_)});
      platform::Recordset& rs = de.Rs(kComandoEstadoSesion.Nombre);
      hay_fila = !rs.Eof();
      if (hay_fila) {
        abierta = rs["Estado"].AsBool();
        const Variant& fecha = rs["FechaCierre"];
        cierre = fecha_formateada ? platform::FormatDate(fecha.AsDateTime(), "DD/MM/YYYY")
                                  : TextoArgumento(fecha);
      }
      rs.Close();
    });
    return hay_fila;
  }

  void CreaFila() {
    Paso([&] {
      CrearEstadoSesion(p_, "-1", "01/01/03", Variant(p_.Reloj().Now()), caja_, "0000");
      n_.TextoMensaje = kPrimeraVez;
      AnotaMensaje(p_);
    });
  }

  void PonPrompt(const std::string& cierre) {
    std::string caja;
    Paso([&] { caja = DameDescripcionCaja(p_, caja_); });
    n_.TextoMensaje = "Sesión cerrada en " + caja + "\r Fecha de ultimo Cierre " + cierre +
                      "\r Clave para abrirla";
  }

  // The keypad under the prompt in TextoMensaje, its cancel key shown; no
  // answer of an earlier dialog is taken for this one.
  // The keypad checks each key itself and hands it back: a wrong one is
  // counted for the till's wait for the "SESION" key and said on the next
  // pass's keypad; this check counts its own tries. A key that no key can
  // match is not counted: nothing can be guessed.
  void PideClave() {
    n_.Cancelado = false;
    n_.ValorIntroducido.clear();
    resultado_.reset();
    ArmaComprobacionClave(p_, {kCodigoSesion, [this](const std::string& codigo) {
                                 n_.ValorIntroducido = codigo;
                                 resultado_ = CompruebaClave();
                                 return *resultado_ == Clave::kErronea
                                            ? ClaveComprobada::kDevuelta
                                            : ClaveComprobada::kSinContar;
                               }});
    Paso([&] { p_.Parte<DialogoClave>().formulario->ShowModal(); });
    p_.Parte<DialogoClave>().siguiente = ComprobacionClave{};
    if (n_.Cancelado) n_.ValorIntroducido.clear();
  }

  // The handed-back key's result as the keypad's check found it (the key
  // is cleared); a key the check did not see is compared now.
  Clave ResultadoClave() {
    if (!resultado_ || n_.Cancelado) return CompruebaClave();
    n_.ValorIntroducido.clear();
    return *resultado_;
  }

  // The typed key against the "SESION" key; the key is cleared after.
  Clave CompruebaClave() {
    // A key that cannot be read or compared opens nothing.
    Clave resultado = Clave::kErronea;
    Paso([&] {
      DataEnvironment1& de = DE(p_);
      de.Ejecuta(kComandoClaves, {Variant(kCodigoSesion)});
      platform::Recordset& rs = de.Rs(kComandoClaves.Nombre);
      if (rs.Eof() || rs["Valor"].IsNull() || platform::Trim(rs["Valor"].AsText()).empty()) {
        resultado = Clave::kSinDefinir;
      } else {
        resultado =
            rs["Valor"].AsText() == n_.ValorIntroducido ? Clave::kCorrecta : Clave::kErronea;
      }
      rs.Close();
    });
    n_.ValorIntroducido.clear();
    if (resultado == Clave::kSinDefinir) Lista(kSinClave);
    return resultado;
  }

  void ClaveErronea() {
    ++intentos_;
    if (intentos_ > kIntentosSesion) {
      Lista(kApagado);
      // The shutdown ends the program; only a form that failed to show
      // comes back here.
      Paso([&] { MuestraApagado(p_, false); });
    }
    Lista("Clave erronea para abrir la sesión. Le quedan " +
          std::to_string(kIntentosSesion - intentos_) + " intentos.");
  }

  void AbreSesion() {
    Paso([&] {
      DE(p_).Ejecuta(kComandoInicioSesion,
                     ParametrosRegistro(p_, {{Variant("1"), ConversionSql::Booleano},
                                             {Variant(p_.Reloj().Now())},
                                             {Variant("0000")},
                                             {Variant(caja_)}}));
    });
    // A day whose movements cannot be read is taken as one without its
    // opening cash; the movement writer refuses a repeated one.
    bool hay_inicio = false;
    Paso([&] {
      DataEnvironment1& de = DE(p_);
      de.Ejecuta(kComandoExisteInicioCaja, {Variant(caja_)});
      platform::Recordset& rs = de.Rs(kComandoExisteInicioCaja.Nombre);
      hay_inicio = !rs.Eof();
      rs.Close();
    });
    if (!hay_inicio) DineroInicioSesion(p_);
  }

  // Until an advanced user's code is typed (true) or the keypad is given
  // up (false).
  bool ClaveAdministrador() {
    while (true) {
      n_.TextoMensaje = kClaveAdministrador;
      n_.Cancelado = false;
      n_.ValorIntroducido.clear();
      ArmaComprobacionClave(p_, ComprobacionUsuarioAvanzado(p_, ClaveComprobada::kDevuelta));
      Paso([&] { p_.Parte<DialogoClave>().formulario->ShowModal(); });
      p_.Parte<DialogoClave>().siguiente = ComprobacionClave{};
      if (n_.Cancelado) n_.ValorIntroducido.clear();
      if (n_.Cancelado || p_.Pantalla().Closing()) return false;
      bool avanzado = false;
      Paso([&] {
        avanzado =
            p_.Parte<UsuariosGrupos>().Dimensionado() && EsUsuarioAvanzado(p_, n_.ValorIntroducido);
      });
      n_.ValorIntroducido.clear();
      if (avanzado) return true;
    }
  }

  bool NadieEnPantalla() { return p_.Pantalla().Unattended(); }

 private:
  void Lista(const std::string& texto) {
    Paso([&] {
      n_.TipoMensaje = 1;
      n_.TextoMensaje = texto;
      AgregaMensajeLista(p_);
    });
  }

  Programa& p_;
  EstadoNucleo& n_;
  const char* nombre_;
  const std::string caja_;
  int intentos_ = 0;
  std::optional<Clave> resultado_;
};

}  // namespace

void CalculaEstadoSesion(Programa& p) {
  Comprobacion c(p, "CalculaEstadoSesion");
  bool abierta = false;
  std::string cierre;
  if (!c.LeeEstado(abierta, cierre, false)) {
    c.CreaFila();
    return;
  }
  if (abierta || c.NadieEnPantalla()) return;
  bool salir = false;
  while (!salir) {
    c.PonPrompt(cierre);
    bool ahora_abierta = false;
    std::string cierre_ahora;
    c.LeeEstado(ahora_abierta, cierre_ahora, false);
    if (ahora_abierta) return;
    c.PideClave();
    // The program is ending: the keypad was given up for it, not by a person.
    if (p.Pantalla().Closing()) return;
    switch (c.ResultadoClave()) {
      case Clave::kCorrecta:
        salir = true;
        c.AbreSesion();
        break;
      case Clave::kErronea:
        c.ClaveErronea();
        break;
      case Clave::kSinDefinir:
        // No key can open it and this check has no other way out.
        return;
    }
  }
}

void CalculaestadoSesionSalir(Programa& p) {
  Comprobacion c(p, "CalculaestadoSesionSalir");
  bool abierta = false;
  std::string cierre;
  c.LeeEstado(abierta, cierre, true);
  if (abierta || c.NadieEnPantalla()) return;
  EstadoNucleo& n = p.Nucleo();
  bool salir = false;
  while (!salir) {
    c.PonPrompt(cierre);
    c.PideClave();
    if (p.Pantalla().Closing()) return;
    if (platform::IsNumeric(n.ValorIntroducido)) {
      switch (c.ResultadoClave()) {
        case Clave::kCorrecta: {
          salir = true;
          c.AbreSesion();
          c.Paso([&] {
            if (!p.Parte<PuertoAparcados>().CambiaOperadorAparcando()) {
              CmdOperador_click(p);
            }
          });
          break;
        }
        case Clave::kErronea:
          c.ClaveErronea();
          break;
        case Clave::kSinDefinir:
          break;
      }
    } else if (c.ClaveAdministrador()) {
      salir = true;
      c.Paso([&] {
        VentanaPrincipal& ventana = p.Parte<VentanaPrincipal>();
        if (ventana.Existe()) ventana.Frm().Unload();
      });
    }
  }
}
