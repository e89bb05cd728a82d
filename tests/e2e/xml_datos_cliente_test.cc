// Invoices to chosen customers under certified invoicing on the real
// program, through its web door, with the signing stand-in running: a
// customer whose name, address and postcode hold markup characters gets an
// invoice the schema takes, whose recipient reads back as the customer's
// own text, and a NIF or NIE typed with dashes is declared as a NIF in its
// plain form; one whose name holds a control character, whose NIF is no
// number the schema takes or whose name is longer than it takes is
// refused with the reason (naming the customer and the field) in the
// message dialog the waiter accepts, on the message list and in the daily
// log, and nothing of it is recorded, chained or numbered.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>

#include "cobro/formularios_cobro.h"
#include "comun/programa_prueba.h"
#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/cp1252.h"

namespace {

using std::chrono::seconds;

struct ClienteFiscal {
  const char* codigo;
  std::string dni;
  std::string nombre;
  std::string direccion;
  std::string postal;
  // The invoice it gets; "" when refused.
  const char* factura;
  // The NIF it is declared under (its plain form), or the refusal's
  // reason.
  std::string declarado;
};

std::string Literal(const std::string& texto) {
  std::string l = "'";
  for (char c : texto) l += c == '\'' ? std::string("''") : std::string(1, c);
  return l + "'";
}

std::string SinSalto(std::string t) {
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}

// The table's lines collected as an invoice to the customer `codigo`
// through the partial-collection key; the state once the payment form is
// gone.
Json FacturaA(PuertaWeb& web, const std::string& codigo) {
  auto [respuesta, estado] = web.Pulsa(kVentana, "CmdParcial");
  EXPECT_EQ(respuesta, 200) << estado.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, kSeleccionLineasCobro); }, seconds(20));
  std::tie(respuesta, estado) = web.Pulsa(kSeleccionLineasCobro, "CmdAceptar");
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(20));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  std::tie(respuesta, estado) = web.Pulsa(kFormaCobro, "CmdFactura");
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kClienteFactura); },
                            seconds(20));
  const std::optional<int> tecla =
      PuertaWeb::Tecla(PuertaWeb::Forma(estado, kClienteFactura), "BtCliente", codigo);
  EXPECT_TRUE(tecla.has_value()) << estado.dump();
  if (!tecla) return estado;
  std::tie(respuesta, estado) = web.Pulsa(kClienteFactura, "BtCliente", *tecla);
  std::tie(respuesta, estado) = web.Pulsa(kClienteFactura, "CmdAceptar");
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kClienteFactura); },
                            seconds(20));
  std::tie(respuesta, estado) = web.Pulsa(kFormaCobro, "CmdAceptar");
  EXPECT_EQ(respuesta, 200) << estado.dump();
  return web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                          seconds(30));
}

TEST(ClienteTextoFiscal, CustomerDataIsDeclaredInTheSchemasFormsOrRefusedNamingTheField) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  const std::string corrija = ": corrija su ficha y cobre de nuevo";
  const ClienteFiscal clientes[] = {
      {"9001", "12345678Z", "Bar \"Ana\" & <Co>", "C/ O'Neill <3> & 4", "20<0>01",
       "FA0000000000001", "12345678Z"},
      {"9002", "12345678Z", std::string("Ana\x01 Pérez"), "Calle", "20001", "",
       "El cliente 9002 tiene en el nombre caracteres que el documento fiscal no admite" + corrija},
      // An NIE typed with dashes is declared as a NIF, in its plain form.
      {"9003", "x-1234567-l", "<Eñe> & 'Cía'", "Plaza \"Mayor\" & 1", "20&'01", "FA0000000000002",
       "X1234567L"},
      {"9004", "X1<2>&\"3'", "Ana", "Calle", "20001", "",
       "El cliente 9004 tiene en el NIF un número que el documento fiscal no admite" + corrija},
      {"9005", "12345678-Z", std::string(121, 'n'), "Calle", "20001", "",
       "El cliente 9005 tiene en el nombre más de 120 caracteres, que el documento fiscal no "
       "admite" +
           corrija},
      {"9006", "12345678-Z", "Ana Pérez", "Calle", "20001", "FA0000000000003", "12345678Z"},
  };
  std::string alta = "DELETE FROM Clientes;";
  for (const ClienteFiscal& c : clientes) {
    alta += "INSERT INTO Clientes (CodInterno, Dni, Nombre, Direccion, CodigoPostal) VALUES ('" +
            std::string(c.codigo) + "', " + Literal(c.dni) + ", " + Literal(c.nombre) + ", " +
            Literal(c.direccion) + ", " + Literal(c.postal) + ");";
  }
  inst.Sql(alta);
  ProcesoHijo firmador = CertificacionReal(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());

  int firmados = 0;
  for (const ClienteFiscal& c : clientes) {
    SCOPED_TRACE(c.codigo);
    // A refused invoice leaves its beer on the table for the next one.
    const Json mesa = web.EsperaEstado(
        [](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); }, seconds(60));
    if (PuertaWeb::CeldaRejilla(mesa, 1, 1) != "Caña") MesaConCana(web);
    const std::string ventas = inst.Sql("SELECT count(*) FROM VentasSinZeta");
    const Json estado = FacturaA(web, c.codigo);
    if (*c.factura == '\0') {
      const std::string& rechazo = c.declarado;
      // Said where the waiter looks, over the table, until accepted.
      const Json mostrado = web.EsperaEstado(
          [&](const Json& e) {
            return PuertaWeb::Visible(e, "FrmMensaje") &&
                   PuertaWeb::Leyenda(e, "FrmMensaje", "LblMensaje") == rechazo;
          },
          seconds(20));
      ASSERT_EQ(PuertaWeb::Leyenda(mostrado, "FrmMensaje", "LblMensaje"), rechazo)
          << mostrado.dump();
      EXPECT_EQ(PuertaWeb::Leyenda(mostrado, "FrmMensaje", "Label2"), "Cobro no grabado");
      EXPECT_EQ(PuertaWeb::CeldaRejilla(mostrado, 1, 1), "Caña") << mostrado.dump();
      const auto [aceptado, tras] = web.Pulsa("FrmMensaje", "Command1");
      ASSERT_EQ(aceptado, 200) << tras.dump();
      const Json dicho = web.EsperaEstado(
          [&](const Json& e) {
            for (const std::string& m : PuertaWeb::Mensajes(e, kVentana)) {
              if (m.find(rechazo) != std::string::npos) return true;
            }
            return false;
          },
          seconds(20));
      EXPECT_NE(::testing::PrintToString(PuertaWeb::Mensajes(dicho, kVentana)).find(rechazo),
                std::string::npos)
          << dicho.dump();
      EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), ventas);
      EXPECT_EQ(inst.Sql("SELECT count(*) FROM FCertificadaConcatena WHERE Documento NOT IN "
                         "(SELECT Documento FROM VentasSinZeta)"),
                "0\n");
      EXPECT_EQ(PuertaWeb::CeldaRejilla(dicho, 1, 1), "Caña") << dicho.dump();
      bool registrado = false;
      for (const std::string& l : inst.Log()) {
        // The daily log is written in the Windows code page.
        registrado |= l.find("rechazado: " + platform::ToCp1252(rechazo)) != std::string::npos;
      }
      EXPECT_TRUE(registrado) << RegistroTexto(inst);
      continue;
    }
    ASSERT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
    ++firmados;
    ASSERT_TRUE(EsperaHasta(
        [&] {
          return inst.Sql("SELECT count(*) FROM FCertificadaDocumento WHERE Doc = '" +
                          std::string(c.factura) + "'") == "1\n";
        },
        seconds(60)))
        << inst.Sql("SELECT Documento, Cliente FROM VentasSinZeta") << RegistroTexto(inst);
    EXPECT_EQ(inst.Sql("SELECT Cliente FROM VentasSinZeta WHERE Documento = '" +
                       std::string(c.factura) + "'"),
              std::string(c.codigo) + "\n");
    const std::string fichero = inst.carpeta() + "/declarado_" + c.codigo + ".xml";
    EscribirTodo(fichero, SinSalto(inst.Sql("SELECT DocumentoXml FROM FCertificadaDocumento "
                                            "WHERE Doc = '" +
                                            std::string(c.factura) + "'")));
    const SalidaPrograma valida =
        EjecutaPrograma({std::string(ZOV_DIR_ESQUEMA_TICKETBAI) + "/valida", fichero}, 30);
    EXPECT_EQ(valida.codigo, 0) << valida.texto;
    // Read back as XML, the recipient is the customer as the till holds it.
    EXPECT_EQ(
        SinSalto(EjecutaPrograma({"xmllint", "--xpath", "count(//IDOtro)", fichero}, 30).texto),
        "0");
    const struct {
      std::string ruta;
      std::string texto;
    } campos[] = {{"NIF", c.declarado},
                  {"ApellidosNombreRazonSocial", c.nombre},
                  {"Direccion", c.direccion},
                  {"CodigoPostal", c.postal}};
    for (const auto& campo : campos) {
      const SalidaPrograma leido = EjecutaPrograma(
          {"xmllint", "--xpath", "string(//IDDestinatario/" + campo.ruta + ")", fichero}, 30);
      EXPECT_EQ(leido.codigo, 0) << leido.texto;
      EXPECT_EQ(SinSalto(leido.texto), campo.texto) << campo.ruta;
    }
    CicloEstacion(web);
  }
  EXPECT_EQ(inst.Sql("SELECT Documento, Cliente FROM VentasSinZeta ORDER BY Documento"),
            "FA0000000000001|9001\nFA0000000000002|9003\nFA0000000000003|9006\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM FCertificadaDocumento"),
            std::to_string(firmados) + "\n");
}

}  // namespace
