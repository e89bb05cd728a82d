/*
 * Sets up a small installation with certified invoicing already switched on, and gives tests short
 * calls to seed rows and read them back. The constructor creates the base schema first, adds the
 * certification tables to it, and then fills in rates, issuer and state, since the later inserts
 * need those tables. The helpers reach the database through the main connection of the same
 * program, so what one call inserts the next can query.
 */
#ifndef ZOV_TESTS_FISCAL_FISCAL_PRUEBA_H_
#define ZOV_TESTS_FISCAL_FISCAL_PRUEBA_H_

#include <algorithm>
#include <string>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/encriptado.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/tablas_certificacion.h"
#include "masterdata/tipos_iva.h"
#include "platform/settings_store.h"
#include "salesrules/claves_documento.h"

// A program with certified invoicing on over a copy of the installation's
// schema with the fiscal tables: till 1, series A, the issuer's settings
// row, VAT rates 10 and 21.
class FiscalPrueba {
 public:
  // Saved as the installation's certification key and also used to encrypt the issuer's tax code
  // and name. Both uses must keep the same key, or the stored texts will not decrypt to what the
  // tests expect.
  static constexpr char kClave[] = "K3y9Q7zW1m";

  FiscalPrueba() {
    cadena_ = CreaInstalacionPrueba(prueba_);
    ActualizaEsquemaCertificacion(p());
    p().Parte<AjustesPedidos>().CajaDefecto = "1";
    p().Parte<AjustesVenta>().Serie = "A";
    for (double tipo : {10.0, 21.0}) {
      Ejecuta("INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (?, 'IVA', 0)",
              {tipo});
    }
    // Runs after the inserts, so that the rows for 10 and 21 exist when the rates are loaded.
    CargaTiposIva(p());
    p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "ClaveCertificacion", kClave);
    Ejecuta(
        "INSERT INTO FCertificada (Activo, TipoCertificado, Territorio, Cif, NombreComercial) "
        "VALUES (1, 'TBAI', 'Gipuzkoa', ?, ?)",
        {EncriptaTexto("B95123456", kClave), EncriptaTexto("Bar Zazpi", kClave)});
    auto& fc = p().Parte<EstadoFacturacionCertificada>();
    fc.FacturacionCertificada = true;
    fc.HayFacturacionCertificada = true;
  }

  Programa& p() { return prueba_.p(); }
  ProgramaPrueba& prueba() { return prueba_; }
  const std::string& cadena() const { return cadena_; }

  void Ejecuta(const std::string& sql, const std::vector<platform::Variant>& valores = {}) {
    DE(p()).Connection1().Execute(sql, valores);
  }
  // Gives the number of rows the query returns, so a SELECT COUNT(*) would yield 1 whatever it
  // counted.
  int64_t Cuenta(const std::string& sql, const std::vector<platform::Variant>& valores = {}) {
    return DE(p()).Connection1().Execute(sql, valores).RecordCount();
  }
  // A ticket's header and one line of 1.5 at VAT 10.
  void Venta(const std::string& id) {
    // std::stoi drops the leading zeros of the key's number part, and throws when it finds no
    // number there.
    Ejecuta(
        "INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Fecha, Hora, Cliente, IVA, "
        "Importe) VALUES (?, ?, ?, ?, '2026-12-15', '10:30:00', '0', 0, 1.5)",
        {id, PartesClaveDocumento(id).tipo, PartesClaveDocumento(id).serie,
         std::stoi(PartesClaveDocumento(id).numero)});
    Ejecuta(
        "INSERT INTO LineasVentasSinZeta (Documento, DESCRIPCION, Cantidad, PUnitario, "
        "IvaArticulo, Numerico) VALUES (?, 'Cafe', 1, 1.5, 10, 1.5)",
        {id});
  }
  void Cadena(const std::string& id, const std::string& firma, int bloqueado = 0,
              const std::string& quien = "") {
    Ejecuta(
        "INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue, "
        "Bloqueado, QuienBloquea) VALUES ('1', ?, ?, '15-12-2026', ?, ?, ?)",
        {id, PartesClaveDocumento(id).serie, firma, bloqueado, quien});
  }
  // Takes a Variant so that the signature can be Null, which the std::string of Cadena cannot
  // express.
  void CadenaFirma(const std::string& id, const platform::Variant& firma) {
    Ejecuta(
        "INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue, "
        "Bloqueado, QuienBloquea) VALUES ('1', ?, ?, '15-12-2026', ?, 0, '')",
        {id, PartesClaveDocumento(id).serie, firma});
  }
  std::vector<std::string> Documentos() {
    platform::Recordset rs =
        DE(p()).Connection1().Execute("SELECT Documento FROM FCertificadaConcatena ORDER BY Id");
    std::vector<std::string> v;
    for (; !rs.Eof(); rs.MoveNext()) v.push_back(rs["Documento"].AsText());
    return v;
  }
  // The rows of a query, one line each, their columns joined by "|".
  std::string Filas(const std::string& sql) {
    // A Null and an empty text look alike here: a row of 1, Null and x gives "1||x" and a line
    // break. A query without rows gives an empty string.
    platform::Recordset rs = DE(p()).Connection1().Execute(sql);
    std::string filas;
    for (; !rs.Eof(); rs.MoveNext()) {
      for (int i = 0; i < rs.FieldCount(); ++i) {
        if (i > 0) filas += "|";
        filas += rs.Field(i).IsNull() ? "" : rs.Field(i).AsText();
      }
      filas += "\n";
    }
    return filas;
  }
  std::vector<std::string> Log() { return prueba_.Log(); }
  // Compares whole lines, so a match on part of a line does not count.
  int64_t VecesLog(const std::string& linea) {
    const std::vector<std::string> log = Log();
    return std::count(log.begin(), log.end(), linea);
  }

 private:
  ProgramaPrueba prueba_;
  std::string cadena_;
};

#endif  // ZOV_TESTS_FISCAL_FISCAL_PRUEBA_H_
