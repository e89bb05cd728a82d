#include "kitchen/numero_pedido.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "fiscal/numeracion_documentos.h"
#include "kitchen/envio_prueba.h"
#include "platform/error.h"

namespace {

constexpr char kEspere[] = "Espere por favor ...";

// This till is "1"; other tills write the lock row through connections of
// their own, from a hook that runs before each statement of this till.
class NumeroPedidoTest : public ::testing::Test {
 protected:
  NumeroPedidoTest() {
    prueba_.FallaSi([this](const std::string& sql) {
      if (antes_) antes_(sql);
      return false;
    });
  }
  Programa& p() { return prueba_.p(); }
  void OtraCaja(const std::string& sql) { EjecutaEnCatalogo(prueba_.prueba(), "ZUPBASE", sql); }
  void Bloqueo(const std::string& titular) {
    OtraCaja(
        "INSERT INTO ContadorDocumentos (Codigo, Numero) SELECT 'BL', '0' WHERE NOT EXISTS "
        "(SELECT 1 FROM ContadorDocumentos WHERE Codigo = 'BL')");
    OtraCaja("UPDATE ContadorDocumentos SET Numero = '" + titular + "' WHERE Codigo = 'BL'");
  }
  std::string Numero(const std::string& codigo) {
    Filas f =
        prueba_.Consulta("SELECT Numero FROM ContadorDocumentos WHERE Codigo = '" + codigo + "'");
    return f.empty() ? "-" : f[0][0];
  }
  int Esperas() {
    std::vector<std::string> m = prueba_.Mensajes();
    return static_cast<int>(std::count(m.begin(), m.end(), kEspere));
  }
  static bool EsLectura(const std::string& sql) {
    return sql == "SELECT Numero FROM ContadorDocumentos WHERE codigo='BL'";
  }
  int64_t Ahora() { return prueba_.prueba().reloj().MonotonicMs(); }
  // A token of this till's holding: its code, ":" and a serial.
  static bool DeEstaCaja(const std::string& valor) {
    return valor.size() > 2 && valor.rfind("1:", 0) == 0 &&
           valor.find_first_not_of("0123456789", 2) == std::string::npos;
  }

  EnvioPrueba prueba_;
  std::function<void(const std::string&)> antes_;
};

TEST_F(NumeroPedidoTest, AFreeOrMissingLockIsTakenUntilTheNumberIsStored) {
  struct Caso {
    const char* como;
    const char* sql;
  } casos[] = {
      {"no lock row", "DELETE FROM ContadorDocumentos WHERE Codigo = 'BL'"},
      {"Null", "UPDATE ContadorDocumentos SET Numero = NULL WHERE Codigo = 'BL'"},
      {"free", "UPDATE ContadorDocumentos SET Numero = '0' WHERE Codigo = 'BL'"},
  };
  int esperado = 42;
  std::set<std::string> testigos;
  const int64_t inicio = Ahora();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    prueba_.Ejecuta(
        "INSERT INTO ContadorDocumentos (Codigo, Numero) SELECT 'BL', '0' WHERE NOT "
        "EXISTS (SELECT 1 FROM ContadorDocumentos WHERE Codigo = 'BL')");
    prueba_.Ejecuta(c.sql);
    const std::string numero = AsignarNumeroPedido(p());
    EXPECT_EQ(numero, std::to_string(esperado));
    EXPECT_TRUE(DeEstaCaja(Numero("BL"))) << "held by this till until stored: " << Numero("BL");
    testigos.insert(Numero("BL"));
    GrabaSiguienteCodigo(p(), numero, "PD");
    EXPECT_EQ(Numero("BL"), "0");
    EXPECT_EQ(Numero("PD"), std::to_string(esperado));
    ++esperado;
  }
  EXPECT_EQ(Esperas(), 0);
  EXPECT_EQ(Ahora(), inicio) << "a free lock is taken without waiting";
  // Each holding has a token of its own, so a till that takes numbers back
  // to back is never one unchanged holder for the others.
  EXPECT_EQ(testigos.size(), 3u);
}

TEST_F(NumeroPedidoTest, AHolderThatNeverAnswersIsOverruledOnTheNinthEqualReading) {
  Bloqueo("3");
  int lecturas = 0;
  int64_t forzado = -1;
  const int64_t inicio = Ahora();
  antes_ = [&](const std::string& sql) {
    lecturas += EsLectura(sql);
    if (sql.find("SET Numero = '0'") != std::string::npos) forzado = Ahora() - inicio;
  };
  EXPECT_EQ(AsignarNumeroPedido(p()), "42");
  EXPECT_EQ(lecturas, 10) << "nine readings of till 3, the tenth finds it free";
  EXPECT_EQ(Esperas(), 8);
  // A till still writing a numbered document under the lock is not
  // overruled sooner than the document numbering itself would overrule it.
  EXPECT_GE(forzado, kBloqueoCaducadoMs);
  EXPECT_LT(forzado, kBloqueoCaducadoMs + kPausaBloqueoIgualMs);
  EXPECT_EQ(Ahora() - inicio, forzado + kPausaBloqueoMs) << "the freed lock is read again soon";
  EXPECT_TRUE(DeEstaCaja(Numero("BL"))) << Numero("BL");
}

TEST_F(NumeroPedidoTest, AChangeOfHolderStartsTheCountAgain) {
  Bloqueo("3");
  int lecturas = 0;
  antes_ = [&](const std::string& sql) {
    if (EsLectura(sql) && ++lecturas == 5) Bloqueo("4");
  };
  EXPECT_EQ(AsignarNumeroPedido(p()), "42");
  // Till 3: one noted, three waits; till 4: one noted, eight waits.
  EXPECT_EQ(Esperas(), 3 + 8);
  EXPECT_EQ(lecturas, 4 + 10);
}

TEST_F(NumeroPedidoTest, TheForcedReleaseSparesATillThatTookTheLockMeanwhile) {
  Bloqueo("3");
  bool cambiado = false;
  antes_ = [&](const std::string& sql) {
    if (!cambiado && sql.find("SET Numero = '0'") != std::string::npos) {
      // Till 3 gave the lock up and till 5 took it just before the release.
      Bloqueo("5");
      cambiado = true;
    }
  };
  EXPECT_EQ(AsignarNumeroPedido(p()), "42");
  EXPECT_TRUE(cambiado);
  // Till 5 kept the lock for a whole count of its own before it was
  // overruled.
  EXPECT_EQ(Esperas(), 8 + 8);
}

TEST_F(NumeroPedidoTest, TwoTillsNeverGetTheSameNumber) {
  Bloqueo("0");
  int lecturas = 0;
  antes_ = [&](const std::string& sql) {
    if (sql.rfind("UPDATE ContadorDocumentos SET Numero = ? WHERE codigo = 'BL' AND", 0) == 0 &&
        lecturas == 1) {
      // Till 2 takes the free lock between this till's reading and take.
      Bloqueo("2");
    }
    if (EsLectura(sql) && ++lecturas == 3) {
      // Till 2 stores its number 42 and frees the lock.
      OtraCaja("UPDATE ContadorDocumentos SET Numero = '42' WHERE Codigo = 'PD'");
      Bloqueo("0");
    }
  };
  EXPECT_EQ(AsignarNumeroPedido(p()), "43");
  EXPECT_TRUE(DeEstaCaja(Numero("BL"))) << Numero("BL");
}

TEST_F(NumeroPedidoTest, AFailedNumberIsReportedAndFreesOnlyThisTillsLock) {
  struct Caso {
    const char* como;
    const char* pd;
    // A till that overruled this one while it read the counter.
    const char* otra;
  } casos[] = {
      {"no order counter", nullptr, nullptr},
      {"beyond 32 bits", "2147483647", nullptr},
      {"overruled meanwhile", nullptr, "5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    prueba_.Ejecuta("DELETE FROM ContadorDocumentos WHERE Codigo = 'PD'");
    if (c.pd != nullptr) {
      prueba_.Ejecuta("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('PD', ?)",
                      {std::string(c.pd)});
    }
    antes_ = [&](const std::string& sql) {
      if (c.otra != nullptr && sql.rfind("Select * from ContadorDocumentos where codigo", 0) == 0)
        Bloqueo(c.otra);
    };
    EXPECT_EQ(AsignarNumeroPedido(p()), "");
    EXPECT_EQ(Numero("BL"), c.otra != nullptr ? c.otra : "0");
    ASSERT_FALSE(prueba_.Mensajes().empty());
    EXPECT_EQ(prueba_.Mensajes().back().rfind("Error al asignar nº de pedido \r", 0), 0u);
    EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
  }
}

// Before, a till overruled while it held the lock wrote its number back
// over the counter and freed the lock of the till that overruled it.
TEST_F(NumeroPedidoTest, ALateStoreOfAnOverruledTillFailsAndLeavesTheOthersAlone) {
  EXPECT_EQ(AsignarNumeroPedido(p()), "42");
  // Till 2 overruled it, gave 42 and 43, and holds the lock for 44.
  OtraCaja("UPDATE ContadorDocumentos SET Numero = '43' WHERE Codigo = 'PD'");
  Bloqueo("2:8");
  EXPECT_THROW(GrabaSiguienteCodigo(p(), "42", "PD"), platform::Error);
  EXPECT_EQ(Numero("PD"), "43");
  EXPECT_EQ(Numero("BL"), "2:8");
}

}  // namespace
