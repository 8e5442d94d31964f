-- Values stored with other types than the game reads them with.
CREATE TABLE save_store(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL);
INSERT INTO save_store VALUES('CurrencySoft', 'text', 'lots');
INSERT INTO save_store VALUES('CurrentMap', 'bool', '1');
INSERT INTO save_store VALUES('UnlockedMaps', 'int', '3');
INSERT INTO save_store VALUES('0SaveLevel', 'ints', '1,2,3');
