#include "core/teclado.h"

#include <string>

void ColocaMandosTeclado(platform::Frame& marco, platform::CommandButton& aceptar,
                         platform::CommandButton& borrar, platform::CommandButton& salir) {
  const struct {
    platform::CommandButton& tecla;
    const char* texto;
    int32_t fila;
    int32_t alto;
  } mandos[] = {{aceptar, "OK", 2, kLadoTecla + kFilasTeclado[3] - kFilasTeclado[2]},
                {borrar, "<", 0, kLadoTecla},
                {salir, "Salir", 1, kLadoTecla}};
  for (const auto& m : mandos) {
    m.tecla.SetContainer(&marco);
    m.tecla.SetCaption(m.texto);
    m.tecla.Move(kColumnasTeclado[3], kFilasTeclado[m.fila], kLadoTecla, m.alto);
  }
}

void ColocaDigitosTeclado(platform::Frame& marco,
                          platform::ControlArray<platform::CommandButton>& numeros) {
  for (const PosicionTecla& t : kDigitosTeclado) {
    platform::CommandButton& tecla = numeros[t.digito];
    tecla.SetCaption(std::to_string(t.digito));
    tecla.SetContainer(&marco);
    tecla.Move(kColumnasTeclado[t.columna], kFilasTeclado[t.fila], kLadoTecla, kLadoTecla);
  }
}
