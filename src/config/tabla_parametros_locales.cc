#include "config/tabla_parametros_locales.h"
