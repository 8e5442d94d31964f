-- A save as the game leaves it after the first loop of map 0.
CREATE TABLE save_store(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL);
INSERT INTO save_store VALUES('CurrencySoft', 'int', '135');
INSERT INTO save_store VALUES('CurrencyHard', 'int', '0');
INSERT INTO save_store VALUES('CurrentMap', 'int', '1');
INSERT INTO save_store VALUES('UnlockedMaps', 'ints', '0');
INSERT INTO save_store VALUES('0SaveLevel', 'int', '2');
INSERT INTO save_store VALUES('0SaveLevelProgress', 'int', '3');
INSERT INTO save_store VALUES('0SaveZONE3', 'bool', '1');
INSERT INTO save_store VALUES('0SaveZONE PRICE4', 'int', '40');
INSERT INTO save_store VALUES('0SaveResourcesDraw_Boards1Board', 'int', '6');
INSERT INTO save_store VALUES('0OfflineEarnings', 'text', '2026-12-24 21:40:00');
