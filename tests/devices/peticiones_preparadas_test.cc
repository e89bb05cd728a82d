// A sale's requests to the card terminal and the cash recycler around the
// sale's commit, on real files: prepared on the disk, where no device reads
// them, before it; after it the answer awaited on the disk before the
// request is handed over; and at start-up, what a kill or a power cut left
// prepared handed over for a sale that stands, taken back for any other.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/registro.h"
#include "devices/cajon_reciclador.h"
#include "devices/cobro_tarjeta.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "devices/tarjeta_prueba.h"
#include "platform/durable_file.h"

namespace {

namespace fs = std::filesystem;

class PeticionesPreparadasTest : public TarjetaTest {
 protected:
  ~PeticionesPreparadasTest() override { platform::WatchFileSteps(nullptr); }

  // From now on each step that reaches the disk, its path relative to the
  // program folder (a temporary file's as "temporary").
  void Anota() {
    platform::WatchFileSteps([this](platform::FileStep paso, const std::string& ruta) {
      const std::string relativa = platform::IsTemporaryName(fs::path(ruta).filename().string())
                                       ? "temporary"
                                       : fs::relative(ruta, Host(RutaAplicacion(p()))).string();
      const char* que = paso == platform::FileStep::kSyncFile ? "sync "
                        : paso == platform::FileStep::kRename ? "rename "
                                                              : "sync folder ";
      pasos_.push_back(que + relativa);
    });
  }

  // The files of a folder of drive C:, hidden ones too.
  std::vector<std::string> Ficheros(const std::string& carpeta) {
    std::vector<std::string> nombres;
    if (!fs::is_directory(Host(carpeta))) return nombres;
    for (const auto& e : fs::directory_iterator(Host(carpeta))) {
      if (e.is_regular_file()) nombres.push_back(e.path().filename().string());
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  }

  void Venta(const std::string& forma, double importe, const std::string& f1 = "CON", double i1 = 0,
             const std::string& f2 = "CON", double i2 = 0) {
    Sql("INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, FormaPago1, Importe1, "
        "FormaPago2, Importe2, DocumentoAnula) VALUES ('TA0000000000005', ?, ?, ?, ?, ?, ?, '0')",
        {forma, importe, f1, i1, f2, i2});
  }

  bool EnLog(const std::string& linea) {
    const std::vector<std::string> log = prueba_.Log();
    return std::find(log.begin(), log.end(), linea) != log.end();
  }

  std::vector<std::string> pasos_;
};

TEST_F(PeticionesPreparadasTest, ACardRequestIsOnTheDiskBeforeTheCommitAndAwaitedBeforeItIsHanded) {
  Anota();
  PreparaCobroPinpad(p(), {"12,50", "3"}, "TA5");
  const std::string envio = "unidades/c/estrix/T_ENVIO";
  // On the disk under a name the pinpad program never reads.
  EXPECT_EQ(pasos_,
            (std::vector<std::string>{"sync temporary", "rename " + envio + "/.VTA5.txt.preparada",
                                      "sync folder " + envio}));
  EXPECT_EQ(Ficheros("C:\\estrix\\T_ENVIO"), std::vector<std::string>{".VTA5.txt.preparada"});
  EXPECT_FALSE(EstaDocumentoTratado(p(), "TA5"));

  pasos_.clear();
  EXPECT_TRUE(EntregaCobroPinpad(p(), {"12,50", "3"}, "TA5"));
  // The answer is awaited on the disk before the terminal can give it;
  // then the request takes its own name in one rename.
  const std::string nota = fs::path(Host(FicheroDocumentosTratados(p()))).filename().string();
  EXPECT_EQ(pasos_,
            (std::vector<std::string>{"sync " + nota, "sync folder .",
                                      "rename " + envio + "/VTA5.txt", "sync folder " + envio}));
  EXPECT_EQ(Ficheros("C:\\estrix\\T_ENVIO"), std::vector<std::string>{"VTA5.txt"});
  EXPECT_EQ(Lee("C:\\estrix\\T_ENVIO\\VTA5.txt"), "1250\r\n300\r\n");
  EXPECT_TRUE(EstaDocumentoTratado(p(), "TA5"));
  EXPECT_EQ(p().Parte<EstadoTarjeta>().Pedidos["TA5"], (std::vector<std::string>{"1250", "300"}));
  EXPECT_EQ(Mensajes().back(), "Enviando datos al pinpad...3");
}

TEST_F(PeticionesPreparadasTest, ASaleNotCommittedHasItsRequestsTakenBack) {
  PreparaCobroPinpad(p(), {"12,50"}, "TA5");
  PreparaVentaCajon(p(), {"20"}, "TA5");
  DescartaCobroPinpad(p(), "TA5");
  DescartaVentaCajon(p(), "TA5");
  EXPECT_EQ(Ficheros("C:\\estrix\\T_ENVIO"), std::vector<std::string>{});
  EXPECT_EQ(Ficheros("C:\\cash"), std::vector<std::string>{});
  EXPECT_FALSE(EstaDocumentoTratado(p(), "TA5"));
}

// Prepared, then the program died before the hand-over: the start-up hands
// it over only when the sale stands as it was recorded.
TEST_F(PeticionesPreparadasTest, AtStartUpACardRequestLeftPreparedGoesOutOnlyForItsStandingSale) {
  const struct {
    const char* caso;
    std::function<void()> venta;
    bool sale;
  } casos[] = {
      {"paid by card", [this] { Venta("TAR", 12.5); }, true},
      {"its card part of a split", [this] { Venta("XXX", 20, "CON", 7.5, "TAR", 12.5); }, true},
      {"no sale: its commit never came", [] {}, false},
      {"paid in cash: the number went to another sale", [this] { Venta("CON", 12.5); }, false},
      {"another amount by card", [this] { Venta("TAR", 10); }, false},
      {"undone since by its cancelling document",
       [this] {
         Venta("TAR", 12.5);
         Sql("INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, DocumentoAnula) VALUES "
             "('TA0000000000006', 'TAR', -12.5, 'TA0000000000005')");
       },
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Sql("DELETE FROM VentasSinZeta");
    for (const std::string& f : Ficheros("C:\\estrix\\T_ENVIO")) {
      fs::remove(Host("C:\\estrix\\T_ENVIO\\" + f));
    }
    p().Parte<EstadoCajonAutomatico>().DocumentosTratados = {""};
    p().Parte<EstadoTarjeta>().Pedidos.clear();
    c.venta();
    PreparaCobroPinpad(p(), {"12,50"}, "TA5");
    EntregaCobrosPinpadPreparados(p());
    if (c.sale) {
      EXPECT_EQ(Ficheros("C:\\estrix\\T_ENVIO"), std::vector<std::string>{"VTA5.txt"});
      EXPECT_EQ(Lee("C:\\estrix\\T_ENVIO\\VTA5.txt"), "1250\r\n");
      EXPECT_EQ(p().Parte<EstadoCajonAutomatico>().DocumentosTratados,
                (std::vector<std::string>{"TA5", ""}));
      EXPECT_EQ(p().Parte<EstadoTarjeta>().Pedidos["TA5"], std::vector<std::string>{"1250"});
      EXPECT_TRUE(EnLog("Cobro con tarjeta del Doc TA5 enviado al arrancar"));
    } else {
      EXPECT_EQ(Ficheros("C:\\estrix\\T_ENVIO"), std::vector<std::string>{});
      EXPECT_FALSE(EstaDocumentoTratado(p(), "TA5"));
      EXPECT_TRUE(EnLog("Cobro con tarjeta del Doc TA5 sin venta grabada: no se envia"));
    }
  }
}

TEST_F(PeticionesPreparadasTest, AtStartUpAnAnswerAlreadyAwaitedIsNotListedTwice) {
  Venta("TAR", 12.5);
  PreparaCobroPinpad(p(), {"12,50"}, "TA5");
  AnotaDocumentoTratado(p(), "TA5");
  EntregaCobrosPinpadPreparados(p());
  EXPECT_EQ(p().Parte<EstadoCajonAutomatico>().DocumentosTratados,
            (std::vector<std::string>{"TA5", ""}));
  EXPECT_EQ(Lee(FicheroDocumentosTratados(p())), "TA5\r\n");
  EXPECT_EQ(Lee("C:\\estrix\\T_ENVIO\\VTA5.txt"), "1250\r\n");
}

TEST_F(PeticionesPreparadasTest, AtStartUpARecyclersRequestLeftPreparedGoesOutOnlyForACashSale) {
  for (const bool en_efectivo : {true, false}) {
    SCOPED_TRACE(en_efectivo ? "cash sale" : "card sale");
    Sql("DELETE FROM VentasSinZeta");
    Venta(en_efectivo ? "CON" : "TAR", 20);
    PreparaVentaCajon(p(), {"20"}, "TA5");
    EntregaVentasCajonPreparadas(p());
    if (en_efectivo) {
      EXPECT_EQ(Ficheros("C:\\cash"), std::vector<std::string>{"VTA5.txt"});
      EXPECT_EQ(Lee("C:\\cash\\VTA5.txt"), "2000\r\n1\r\n");
      EXPECT_TRUE(EnLog("Cobro del cajon del Doc TA5 enviado al arrancar"));
      fs::remove(Host("C:\\cash\\VTA5.txt"));
    } else {
      EXPECT_EQ(Ficheros("C:\\cash"), std::vector<std::string>{});
      EXPECT_TRUE(EnLog("Cobro del cajon del Doc TA5 sin venta grabada: no se envia"));
    }
  }
}

}  // namespace
