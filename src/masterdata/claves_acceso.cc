/*
 * Fills the access-code cache in two passes: first it makes sure the drawer keys have rows, then
 * it reads the whole table into a local list. ClavesAcceso and ClavesIlegibles in
 * ClavesAccesoPrograma are set together, on success and on failure alike, so the checks that read
 * them see a matching pair.
 */
#include "masterdata/claves_acceso.h"

#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/credenciales.h"
#include "data/entorno_datos.h"
#include "masterdata/lectura_campos.h"
#include "platform/regional.h"

namespace {

const ClaveCajon* ClaveDeCajon(const std::string& codigo) {
  for (const ClaveCajon& c : kClavesCajon) {
    if (codigo == c.Codigo) return &c;
  }
  return nullptr;
}

// The stored value as the cache holds it: "0" and blanks switch the key off.
std::string ValorCargado(const std::string& valor) {
  // "0" is compared before trimming, so " 0 " is kept as a code while "   " becomes empty.
  if (valor == "0" || platform::Trim(valor).empty()) return std::string();
  return valor;
}

}  // namespace

std::string CodigoDefectoCajon(Programa& p, const ClaveCajon& clave) {
  return AjusteInstalacion(p, clave.Ajuste, clave.Defecto);
}

void CargaClaves(Programa& p) {
  ClavesAccesoPrograma& memoria = p.Parte<ClavesAccesoPrograma>();
  platform::Connection& c = DE(p).Connection1();
  // Drawer keys whose insert failed; the pointers stay valid because kClavesCajon has static
  // storage.
  std::vector<const ClaveCajon*> sin_fila;
  try {
    for (const ClaveCajon& clave : kClavesCajon) {
      platform::Recordset rs =
          c.Execute(std::string("select * from claves where codigo='") + clave.Codigo + "'");
      if (rs.RecordCount() != 0) continue;
      // This inner trap lets the remaining drawer keys and the load go on after one refused
      // insert.
      try {
        // Nothing when another till has just made the row.
        c.Execute(
            "insert into claves (codigo, valor, descripcion) SELECT ?, ?, ? WHERE NOT EXISTS "
            "(SELECT codigo FROM claves WHERE codigo = ?)",
            {clave.Codigo, CodigoDefectoCajon(p, clave), clave.Descripcion, clave.Codigo});
      } catch (const std::exception& e) {
        EscribeLog(p, "CargaClaves " + DescripcionError(e));
        sin_fila.push_back(&clave);
      }
    }
    platform::Recordset rs = c.Execute("select * from claves");
    // One entry more than the rows, since entry 0 stays blank: 5 rows give 6 entries, filled from
    // 1 to 5.
    std::vector<ClaveAcceso> claves(static_cast<size_t>(rs.RecordCount()) + 1);
    for (size_t i = 1; !rs.Eof(); ++i, rs.MoveNext()) {
      LectorFila fila(rs);
      ClaveAcceso& clave = claves[i];
      clave.Codigo = fila.Texto("codigo");
      const std::string valor = fila.Texto("valor");
      // Null must be told apart from an empty text, because an empty Valor switches the key off.
      if (rs["valor"].IsNull()) {
        const ClaveCajon* cajon = ClaveDeCajon(clave.Codigo);
        clave.Valor = cajon ? CodigoDefectoCajon(p, *cajon) : kClaveIlegible;
      } else {
        clave.Valor = ValorCargado(valor);
      }
      AnotaFilaConNulos(p, "CargaClaves", "clave", clave.Codigo, fila);
    }
    rs.Close();
    // Added after the rows read, so these keys answer even though the table may lack them.
    for (const ClaveCajon* cajon : sin_fila) {
      claves.push_back(ClaveAcceso{cajon->Codigo, CodigoDefectoCajon(p, *cajon)});
    }
    // Replaced only after the full read, so an error halfway never leaves a partial list in use.
    memoria.ClavesAcceso = std::move(claves);
    memoria.ClavesIlegibles = false;
  } catch (const std::exception&) {
    // A protection never switches off: every key answers a code no keypad
    // can type, but the drawer keys, which answer their default codes.
    std::vector<ClaveAcceso> cajones(1);
    for (const ClaveCajon& cajon : kClavesCajon) {
      cajones.push_back(ClaveAcceso{cajon.Codigo, CodigoDefectoCajon(p, cajon)});
    }
    // Stored before the rethrow, so the fallback is in place even if the caller carries on after
    // the error.
    memoria.ClavesAcceso = std::move(cajones);
    memoria.ClavesIlegibles = true;
    throw;
  }
}
