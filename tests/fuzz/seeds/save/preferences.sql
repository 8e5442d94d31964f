-- A preference file: the same bytes are tried as a save too.
CREATE TABLE preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT INTO preferences VALUES('GDRP', 1);
INSERT INTO preferences VALUES('firstMoney0', 1);
INSERT INTO preferences VALUES('TutorialID', 4);
INSERT INTO preferences VALUES('0WalkSpeedPlayerSpeed', 2);
