#pragma once
// Every engine and game type content may name, registered with the content registry. Kept apart from the
// runners so the content checks and the fuzz targets need no window code.
void RegisterAllTypes();
