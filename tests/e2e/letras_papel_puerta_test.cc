// The letters a restaurant types, on the paper of the real program's ticket
// printers, read at the table the printer is in: table 0, where an ESC/POS
// printer starts, and page 858, where one may be set by its own settings.
// A kitchen slip on a raw queue and on a port, of an article named with
// them, and a ticket on the demo's raw queue, whose place, table, article,
// customer and payment form hold
// Á É Í Ó Ú Ñ Ü á é í ó ú ñ ü ç º ª « » € —: each prints as typed, or as
// its plain letter where table 0 has none. A ticket whose names hold signs
// the printer's table lacks (® © ™, and the euro written as the currency's
// text) keeps every row within the columns it was laid out for, 48 and 32
// on the raw queue and 42 on a port, the signs' letters on the paper.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "e2e/puerto_leido.h"
#include "platform/settings_store.h"
#include "ticketprinter/lector_escpos.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Each text as typed, and as the paper shows it.
struct Texto {
  const char* tecleado;
  const char* papel;
};
constexpr Texto kLugar{"JARDÍN Ñ áéíóúñü", "JARDIN Ñ áéíóúñü"};
constexpr Texto kMesa{"Mesa º ª « »", "Mesa º ª « »"};
constexpr Texto kArticulo{"ÁÉÍÓÚ ÑÜ ç €—", "AÉIOU ÑÜ ç €-"};
constexpr Texto kOtro{"Ñu ü º ª « » —", "Ñu ü º ª « » -"};
constexpr Texto kCliente{"Peña Ávila Ü", "Peña Avila Ü"};
constexpr Texto kFormaPago{"METÁLICO Ñ €", "METALICO Ñ €"};

// The paper of a job holds each text as the paper shows it, read in either
// table.
void LeeComoTecleado(const std::string& bytes, const std::vector<Texto>& textos) {
  for (int tabla : {0, 19}) {
    SCOPED_TRACE(tabla);
    const std::string papel = LeeTrabajoEscPos(bytes, tabla);
    for (const Texto& t : textos) {
      EXPECT_NE(papel.find(t.papel), std::string::npos) << t.tecleado << "\n" << papel;
    }
    EXPECT_EQ(papel.find("\uFFFD"), std::string::npos) << papel;
  }
}

// The article `codigo` named `nombre` (the kitchen's text is made from the
// touch description when the program starts).
void NombraArticulo(InstalacionReal& inst, const std::string& codigo, const std::string& nombre) {
  inst.Sql("UPDATE MaestroArticulos SET Descripcion = '" + nombre + "', DescripcionTactil = '" +
           nombre + "' WHERE Codigo = '" + codigo + "'");
}

void Nombres(InstalacionReal& inst) {
  inst.Sql(std::string("UPDATE LugaresServicios SET Nombre = '") + kLugar.tecleado +
           "' WHERE Codigo = '002'");
  inst.Sql(std::string("UPDATE DefMesas SET Descripcion = '") + kMesa.tecleado +
           "' WHERE nMesa IN (12, 14)");
}

TEST(LetrasPapelPuerta, AKitchenSlipOnARawQueueAndOnAPortPrintsTheLettersAsTyped) {
  InstalacionReal inst;
  const std::string local = inst.carpeta() + "/ParametrosLocales.mdb";
  inst.Sql("UPDATE ParametrosLocales SET Valor = 'N' WHERE Codigo = 'COCINA_WINDOWS'", local);
  inst.Sql("UPDATE ImpresorasCocina SET Impresora = 'COM4' WHERE Codigo = 'BARRA'", local);
  const std::string puerto = inst.carpeta() + "/com4.bin";
  EscribirTodo(puerto, "");
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, "Puertos", "COM4", puerto);
  const fs::path cola = fs::path(inst.carpeta()) / "tickets" / "COCINA";
  fs::create_directories(cola);
  inst.Ajusta("IntervaloEstacionMs", "100");
  NombraArticulo(inst, "101", kArticulo.tecleado);
  NombraArticulo(inst, "403", kOtro.tecleado);
  Aviso cocina;
  cocina.articulo = kArticulo.tecleado;
  const std::string en_cocina = InsertaAviso(inst, cocina);
  Aviso barra{.articulo = kOtro.tecleado, .cantidad = 1, .lugar = "BARRA", .codigo = "403"};
  const std::string en_barra = InsertaAviso(inst, barra);
  ProcesoHijo estacion = inst.Inicia({"--ciclos", "6"});
  ASSERT_TRUE(EsperaHasta(
      [&] { return Impreso(inst, en_cocina) == "1\n" && Impreso(inst, en_barra) == "1\n"; },
      seconds(30)))
      << RegistroTexto(inst);
  estacion.Espera(120);
  std::string trabajos;
  for (const auto& f : fs::directory_iterator(cola)) trabajos += LeerTodo(f.path().string());
  {
    SCOPED_TRACE("cola");
    LeeComoTecleado(trabajos, {kArticulo});
  }
  {
    SCOPED_TRACE("puerto");
    LeeComoTecleado(LeerTodo(puerto), {kOtro});
  }
}

TEST(LetrasPapelPuerta, ATicketPrintsThePlaceTableArticleCustomerAndPaymentFormAsTyped) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  ParametroLocal(inst, "IMPRIMIR_FCOBRO", "S");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  Nombres(inst);
  NombraArticulo(inst, "401", kArticulo.tecleado);
  inst.Sql(std::string("UPDATE Clientes SET Nombre = '") + kCliente.tecleado +
           "' WHERE CodInterno = '0001'");
  inst.Sql("UPDATE DefMesas SET Cliente = '0001' WHERE nMesa = 14");
  inst.Sql(std::string("UPDATE FormasPago SET Descripcion = '") + kFormaPago.tecleado +
           "' WHERE Codigo = 'CON'");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); },
                   seconds(60));
  const auto [tecleado, tras] = web.TecleaCodigo("401");
  ASSERT_EQ(tecleado, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == kArticulo.tecleado; },
      seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), kArticulo.tecleado) << estado.dump();
  CobraPorLaPuerta(web, "CmdContado");
  const std::string ticket = TicketCon(inst, "Total");
  EXPECT_FALSE(ticket.empty()) << RegistroTexto(inst);
  LeeComoTecleado(ticket, {kLugar, kMesa, kArticulo, kCliente, kFormaPago});
}

// The ticket of a beer named with signs the table lacks, on the ticket
// printer `impresora` laid out `columnas` wide, the euro printed as the
// currency's text: every row of it within those columns of font A, and
// each sign's letters on the paper. `papel` reads the ticket's bytes.
void TicketConSignos(InstalacionReal& inst, const std::string& impresora, int columnas,
                     const std::function<std::string()>& papel) {
  SCOPED_TRACE(impresora + " " + std::to_string(columnas));
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  ParametroLocal(inst, "IMPRIMIR_FCOBRO", "S");
  ParametroLocal(inst, "PAGINACODIGOEURO", "9");
  ParametroLocal(inst, "PUERTOTICKET", impresora);
  ParametroLocal(inst, "PUERTOTICKET_W", std::to_string(columnas));
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  // Long enough to fill its field, so that no sign's letters find room
  // past the name.
  const std::string articulo = "Caña® ©™ € de barril, jarra grande de medio litro";
  NombraArticulo(inst, "401", articulo);
  inst.Sql("UPDATE LugaresServicios SET Nombre = 'TERRAZA ©' WHERE Codigo = '002'");
  inst.Sql("UPDATE FormasPago SET Descripcion = 'METÁLICO €™' WHERE Codigo = 'CON'");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); },
                   seconds(60));
  const auto [tecleado, tras] = web.TecleaCodigo("401");
  ASSERT_EQ(tecleado, 200) << tras.dump();
  const Json estado = web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == articulo; }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), articulo) << estado.dump();
  CobraPorLaPuerta(web, "CmdContado");
  std::string ticket;
  EsperaHasta(
      [&] {
        ticket = papel();
        return ticket.find("Total") != std::string::npos;
      },
      seconds(20));
  ASSERT_NE(ticket.find("Total"), std::string::npos) << RegistroTexto(inst);
  const std::string leido = LeeTrabajoEscPos(ticket);
  for (const char* letras : {"Caña(R) (C)TM", "METALICO EURTM", "2,20EUR"}) {
    EXPECT_NE(leido.find(letras), std::string::npos) << letras << "\n" << leido;
  }
  for (const FilaEscPos& fila : FilasEscPos(ticket)) {
    EXPECT_LE(fila.puntos, columnas * 12) << fila.texto << "\n" << leido;
  }
}

TEST(LetrasPapelPuerta, ATicketWithSignsTheTableLacksKeepsEveryRowWithinItsColumns) {
  for (int columnas : {48, 32}) {
    InstalacionReal inst;
    TicketConSignos(inst, "TICKET CAJA", columnas, [&] {
      const std::vector<std::string> trabajos = TrabajosTicket(inst);
      return trabajos.empty() ? std::string() : trabajos.back();
    });
  }
  InstalacionReal inst;
  const std::string fifo = inst.carpeta() + "/com1.fifo";
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, "Puertos", "COM1", fifo);
  PuertoLeido puerto(fifo);
  std::string recibido;
  TicketConSignos(inst, "COM1", 42, [&] { return recibido += puerto.Recibido(); });
}

}  // namespace
