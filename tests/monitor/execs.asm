; execs.asm: EXECS.COM runs three programs: MISSING.COM, which is not there (error 2);
; TERM.COM while this program still holds all the memory (error 8); and TERM.COM 4 once
; it has given the memory back, which runs. The errors go to standard output as
; ERROR=CODE lines.
%include "testprog.inc"

main:
        mov si, tag
        call report_psp
        mov dx, missing
        call run
        mov dx, term
        call run
        mov sp, stack_top
        mov ah, 4Ah
        mov bx, (stack_top - $$ + 100h + 15) / 16
        int 21h
        mov dx, term
        call run
        jmp finish

; run: executes the program named at DX with the tail " 4"; a failure's code is
; reported. Changes: AX, BX, CX, DX, SI, DI.
run:
        mov bx, exec_block
        mov [bx + 4], cs
        mov ax, 4B00h
        int 21h
        jnc .ran
        push ax
        mov si, error_tag
        call report_text
        pop ax
        call report_hex
.ran:
        ret

tag             db "EXECS", 0
error_tag       db "ERROR=", 0
missing         db "MISSING.COM", 0
term            db "TERM.COM", 0
tail            db 2, " 4", 0Dh
exec_block      dw 0, tail, 0, 5Ch, 0, 6Ch, 0
                times 256 db 0
stack_top:
