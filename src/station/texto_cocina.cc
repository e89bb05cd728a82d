#include "station/texto_cocina.h"

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "platform/regional_text.h"
#include "station/conversiones.h"

std::string Devuelvetactil(Programa& p, const std::string& codigo, const std::string& texto) {
  try {
    platform::Recordset rs = DE(p).Connection1().Execute(
        "select * from MaestroArticulos where codigo = ?", {platform::Variant(codigo)});
    const platform::Variant& descripcion = rs["Descripcion"];
    const platform::Variant& tactil = rs["descripciontactil"];
    const auto es_varios = [](const platform::Variant& v) {
      return !v.IsNull() && platform::UCase(TextoDe(v)) == "VARIOS";
    };
    if (es_varios(descripcion) || es_varios(tactil)) return texto;
    const platform::Variant& remota = rs["TextoImpresoraRemota"];
    if (!remota.IsNull() && !TextoDe(remota).empty()) return TextoDe(remota);
    return texto;
  } catch (const std::exception& e) {
    EscribeLog(p, "Devuelvetactil " + DescripcionError(e));
    return texto;
  }
}
