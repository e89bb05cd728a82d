/*
 * Chooses the words under which a line goes to the kitchen. TextoCocinaLinea settles ingredients
 * and menu dishes itself and asks Devuelvetactil for the rest, which takes a kept answer or
 * queries through LeeTextoCocina. TextosCocinaDeUnCiclo opens and closes the period in which
 * answers are kept; outside it each call queries. Errors end up in the log and the line's own text
 * is used.
 */
#include "station/texto_cocina.h"

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "platform/regional_text.h"
#include "station/conversiones.h"
#include "station/estado_estacion.h"

namespace {

// The answer for the code from the article's row; a failing query raises.
// What the rows read give (including an error of a missing row) is the
// same for every line of the code.
TextoCocinaLeido LeeTextoCocina(platform::Connection& principal, const std::string& codigo) {
  // This call stands outside the try, so a query that fails leaves by exception and is not kept,
  // while an error in reading the row is returned as part of the answer.
  platform::Recordset rs = principal.Execute("select * from MaestroArticulos where codigo = ?",
                                             {platform::Variant(codigo)});
  TextoCocinaLeido leido;
  try {
    const platform::Variant& descripcion = rs["Descripcion"];
    const platform::Variant& tactil = rs["descripciontactil"];
    const auto es_varios = [](const platform::Variant& v) {
      return !v.IsNull() && platform::UCase(TextoDe(v)) == "VARIOS";
    };
    if (es_varios(descripcion) || es_varios(tactil)) return leido;
    const platform::Variant& remota = rs["TextoImpresoraRemota"];
    if (!remota.IsNull() && !TextoDe(remota).empty()) leido.Propio = TextoDe(remota);
  } catch (const std::exception& e) {
    leido.Error = DescripcionError(e);
  }
  return leido;
}

}  // namespace

TextosCocinaDeUnCiclo::TextosCocinaDeUnCiclo(TextosCocinaCiclo& textos) : textos_(textos) {
  textos_.PorCodigo.clear();
  textos_.Activa = true;
}

TextosCocinaDeUnCiclo::~TextosCocinaDeUnCiclo() {
  textos_.Activa = false;
  textos_.PorCodigo.clear();
}

std::string Devuelvetactil(Programa& p, const std::string& codigo, const std::string& texto) {
  TextoCocinaLeido leido;
  // The kept answer is read in its place: nearly every line's code has one.
  const TextoCocinaLeido* respuesta = &leido;
  try {
    TextosCocinaCiclo& ciclo = p.Parte<EstadoEstacion>().TextosCocina;
    // end() doubles as "not kept", so while no cycle is active the map is not searched.
    const auto guardado = ciclo.Activa ? ciclo.PorCodigo.find(codigo) : ciclo.PorCodigo.end();
    if (guardado != ciclo.PorCodigo.end()) {
      respuesta = &guardado->second;
    } else {
      leido = LeeTextoCocina(DE(p).Connection1(), codigo);
      if (ciclo.Activa) ciclo.PorCodigo.emplace(codigo, leido);
    }
  } catch (const std::exception& e) {
    leido = TextoCocinaLeido{.Propio = std::nullopt, .Error = DescripcionError(e)};
    respuesta = &leido;
  }
  if (respuesta->Error) {
    EscribeLog(p, "Devuelvetactil " + *respuesta->Error);
    return texto;
  }
  return respuesta->Propio.value_or(texto);
}

std::string TextoCocinaLinea(Programa& p, const LineaPedido& linea) {
  if (linea.TipoArticulo == "W" || linea.TipoArticulo == "P") return linea.Descripcion;
  const std::string texto = Devuelvetactil(p, linea.Codigo, linea.Descripcion);
  // Catches a kitchen text that itself reads "VARIOS", which LeeTextoCocina lets through: "Varios"
  // for a line described "Pan" gives "Pan".
  return platform::UCase(texto) == "VARIOS" ? linea.Descripcion : texto;
}
