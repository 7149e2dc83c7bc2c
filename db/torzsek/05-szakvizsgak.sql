-- Specialist exams (master data). SAMPLE DATA ONLY: a few entries so that the doctors'
-- dialog can be tried; a practice loads the full list from its own master-data dump.
CREATE TABLE Szakvizsgak (
  ID INT NOT NULL PRIMARY KEY,
  SZAKKOD INT NULL,
  SZAKVIZSGA VARCHAR(150) NULL,
  KEY szakvizsgak_szakkod (SZAKKOD)
);

INSERT INTO Szakvizsgak (ID, SZAKKOD, SZAKVIZSGA) VALUES
  (1, 0, 'szakképesítés nélkül'),
  (2, 3, 'belgyógyászat'),
  (3, 5, 'csecsemő- és gyermekgyógyászat'),
  (4, 12, 'kardiológia'),
  (5, 18, 'neurológia'),
  (6, 47, 'háziorvostan'),
  (7, 53, 'szülészet-nőgyógyászat'),
  (8, 61, 'tüdőgyógyászat');

-- Exams that the prescribing rights name for every doctor (sample entries).
INSERT INTO Szakvizsgak (ID, SZAKKOD, SZAKVIZSGA) VALUES
  (54298, 900, 'általános orvos (minta)'),
  (71457, 901, 'háziorvos alapellátásban (minta)');
