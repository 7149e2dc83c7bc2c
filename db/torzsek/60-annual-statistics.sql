-- The annual statement of the registered patients' diseases: one row per disease group, for
-- adults (evesjel2, 19 years and older) and children (evesjel, 0 to 18 years). A row stands for
-- the diagnosis codes BNO1 to BNO2 and BNO3 to BNO4, compared as texts character by character
-- (so the code columns compare byte by byte); an empty upper bound stands for its lower code
-- alone. The program rewrites only the count columns: one pair per age band, "_F" males and
-- "_L" everybody else, OSSZ_ the row's sums. The rows have no key of their own: a row is found
-- by its group columns, so a practice's own dump of these tables serves as it is.
-- SAMPLE DATA ONLY: the disease groups and code ranges below are illustrative and have not been
-- checked against the statistics office's current form; the practice must check them (or load
-- its own rows with its master-data dump) before it sends a statement.
CREATE TABLE evesjel2 (
  Betegseg VARCHAR(120) NULL,
  BNO1 VARCHAR(6) CHARACTER SET latin2 COLLATE latin2_bin NULL,
  BNO2 VARCHAR(6) CHARACTER SET latin2 COLLATE latin2_bin NULL,
  BNO3 VARCHAR(6) CHARACTER SET latin2 COLLATE latin2_bin NULL,
  BNO4 VARCHAR(6) CHARACTER SET latin2 COLLATE latin2_bin NULL,
  EV19_24_F INT NOT NULL DEFAULT 0,
  EV19_24_L INT NOT NULL DEFAULT 0,
  EV25_34_F INT NOT NULL DEFAULT 0,
  EV25_34_L INT NOT NULL DEFAULT 0,
  EV35_44_F INT NOT NULL DEFAULT 0,
  EV35_44_L INT NOT NULL DEFAULT 0,
  EV45_54_F INT NOT NULL DEFAULT 0,
  EV45_54_L INT NOT NULL DEFAULT 0,
  EV55_64_F INT NOT NULL DEFAULT 0,
  EV55_64_L INT NOT NULL DEFAULT 0,
  EV65_74_F INT NOT NULL DEFAULT 0,
  EV65_74_L INT NOT NULL DEFAULT 0,
  EV75_F INT NOT NULL DEFAULT 0,
  EV75_L INT NOT NULL DEFAULT 0,
  OSSZ_F INT NOT NULL DEFAULT 0,
  OSSZ_L INT NOT NULL DEFAULT 0
);

CREATE TABLE evesjel (
  Betegseg VARCHAR(120) NULL,
  BNO1 VARCHAR(6) CHARACTER SET latin2 COLLATE latin2_bin NULL,
  BNO2 VARCHAR(6) CHARACTER SET latin2 COLLATE latin2_bin NULL,
  BNO3 VARCHAR(6) CHARACTER SET latin2 COLLATE latin2_bin NULL,
  BNO4 VARCHAR(6) CHARACTER SET latin2 COLLATE latin2_bin NULL,
  HO0_11_F INT NOT NULL DEFAULT 0,
  HO0_11_L INT NOT NULL DEFAULT 0,
  EV1_4_F INT NOT NULL DEFAULT 0,
  EV1_4_L INT NOT NULL DEFAULT 0,
  EV5_14_F INT NOT NULL DEFAULT 0,
  EV5_14_L INT NOT NULL DEFAULT 0,
  EV15_18_F INT NOT NULL DEFAULT 0,
  EV15_18_L INT NOT NULL DEFAULT 0,
  OSSZ_F INT NOT NULL DEFAULT 0,
  OSSZ_L INT NOT NULL DEFAULT 0
);

-- Upper bounds end in "ZZ" so that every longer code of the last group falls inside.
INSERT INTO evesjel2 (Betegseg, BNO1, BNO2, BNO3, BNO4) VALUES
  ('Rosszindulatú daganatok', 'C00', 'C97ZZ', '', ''),
  ('Pajzsmirigy betegségei', 'E00', 'E07ZZ', '', ''),
  ('Cukorbetegség', 'E10', 'E14ZZ', '', ''),
  ('Elhízás', 'E6600', '', '', ''),
  ('Mentális és viselkedészavarok', 'F00', 'F99ZZ', '', ''),
  ('Magasvérnyomás-betegség', 'I10', 'I15ZZ', '', ''),
  ('Ischaemiás szívbetegségek', 'I20', 'I25ZZ', '', ''),
  ('Agyérbetegségek', 'I60', 'I69ZZ', 'G45', 'G46ZZ'),
  ('Idült alsó légúti betegségek', 'J40', 'J47ZZ', '', ''),
  ('Gyomor- és nyombélfekély', 'K25', 'K27ZZ', '', ''),
  ('A csont-izomrendszer és kötőszövet betegségei', 'M00', 'M99ZZ', '', '');

INSERT INTO evesjel (Betegseg, BNO1, BNO2, BNO3, BNO4) VALUES
  ('Cukorbetegség', 'E10', 'E14ZZ', '', ''),
  ('Elhízás', 'E6600', '', '', ''),
  ('Epilepszia', 'G40', 'G41ZZ', '', ''),
  ('Asztma', 'J45', 'J46ZZ', '', ''),
  ('Allergiás nátha', 'J30', 'J30ZZ', '', ''),
  ('Atópiás bőrgyulladás', 'L20', 'L20ZZ', '', ''),
  ('Gerincferdülés', 'M40', 'M41ZZ', '', ''),
  ('Veleszületett szívfejlődési rendellenességek', 'Q20', 'Q28ZZ', '', '');
