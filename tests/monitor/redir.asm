; redir.asm: REDIR.COM runs REDCHILD.COM with standard input from IN.DAT and standard
; output to OUT.DAT, the way a shell carries out `REDCHILD <IN.DAT >OUT.DAT`: it opens
; IN.DAT (handle 5) and creates OUT.DAT (handle 6), keeps its own standard input and
; output on handles 7 and 8 (45h), forces the two files onto handles 0 and 1 (46h) and
; closes 5 and 6; the child inherits that table. Once the child has ended it forces the
; kept copies back onto 0 and 1, closes them, and writes its report on the standard
; output it got back.
%include "testprog.inc"

main:
        mov sp, stack_top
        mov ah, 4Ah                     ; room for the child
        mov bx, (stack_top - $$ + 100h + 15) / 16
        int 21h
        mov ax, 3D00h
        mov dx, name_in
        int 21h
        mov [input], ax
        mov ah, 3Ch
        xor cx, cx
        mov dx, name_out
        int 21h
        mov [output], ax
        mov ah, 45h
        xor bx, bx
        int 21h
        mov [kept_input], ax
        mov ah, 45h
        mov bx, 1
        int 21h
        mov [kept_output], ax
        mov ah, 46h
        mov bx, [input]
        xor cx, cx
        int 21h
        mov ah, 46h
        mov bx, [output]
        mov cx, 1
        int 21h
        mov ah, 3Eh
        mov bx, [input]
        int 21h
        mov ah, 3Eh
        mov bx, [output]
        int 21h
        mov [exec_block + 4], cs
        mov ax, 4B00h
        mov dx, child
        mov bx, exec_block
        int 21h
        mov ah, 46h
        mov bx, [kept_input]
        xor cx, cx
        int 21h
        mov ah, 46h
        mov bx, [kept_output]
        mov cx, 1
        int 21h
        mov ah, 3Eh
        mov bx, [kept_input]
        int 21h
        mov ah, 3Eh
        mov bx, [kept_output]
        int 21h
        mov si, tag
        call report_psp
        jmp finish

tag             db "REDIR", 0
name_in         db "IN.DAT", 0
name_out        db "OUT.DAT", 0
child           db "REDCHILD.COM", 0
input           dw 0
output          dw 0
kept_input      dw 0
kept_output     dw 0
exec_block      dw 0, tail, 0, 5Ch, 0, 6Ch, 0
tail            db 0, 0Dh
                times 256 db 0
stack_top:
