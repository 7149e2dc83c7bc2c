-- First names and their sex, used to guess a new patient's sex from the name typed.
-- SAMPLE DATA ONLY: a handful of names so the program can be tried; a practice loads the full
-- list from its master-data dump.

CREATE TABLE NevNeme (
  Nev VARCHAR(40) NOT NULL,
  Nem CHAR(1) NULL,                     -- "F" male, anything else female
  KEY nevneme_nev (Nev)
);

INSERT INTO NevNeme (Nev, Nem) VALUES
  ('Ádám', 'F'), ('András', 'F'), ('Balázs', 'F'), ('Csaba', 'F'), ('Dániel', 'F'),
  ('Ferenc', 'F'), ('Gábor', 'F'), ('György', 'F'), ('István', 'F'), ('János', 'F'),
  ('József', 'F'), ('László', 'F'), ('Péter', 'F'), ('Sándor', 'F'), ('Zoltán', 'F'),
  ('Anna', 'N'), ('Erzsébet', 'N'), ('Éva', 'N'), ('Ildikó', 'N'), ('Judit', 'N'),
  ('Katalin', 'N'), ('Mária', 'N'), ('Noémi', 'N'), ('Orsolya', 'N'), ('Zsófia', 'N'),
  ('Örs', 'F'), ('Ünige', 'N');
