-- TPLimit: the sick-pay days the insurer's table allows for a diagnosis (BNO: a code or a prefix
-- of 3 to 5 characters; KEP: the name of the table's picture without its leading "T").
-- SAMPLE DATA ONLY: invented rows so that the case dialog's limit can be tried; they are not
-- the insurer's table. A practice loads the real table with its master-data dump, and the
-- pictures with it (see README, "Outside this system").
CREATE TABLE TPLimit (
  BNO VARCHAR(5) CHARACTER SET latin2 COLLATE latin2_bin NOT NULL,
  `LIMIT` INT NOT NULL,
  KEP VARCHAR(20) NULL,
  PRIMARY KEY (BNO)
);

INSERT INTO TPLimit (BNO, `LIMIT`, KEP) VALUES
  ('J06', 7, 'MINTA01'),
  ('J0690', 10, 'MINTA02'),
  ('M54', 21, 'MINTA03'),
  ('M5450', 28, 'MINTA04');
