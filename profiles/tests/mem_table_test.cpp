#include "profiles/mem_table.h"
